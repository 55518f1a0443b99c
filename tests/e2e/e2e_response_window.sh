#!/usr/bin/env bash
# "Характеристики фильтра" on a real X server with a real window manager
# (openbox): where F6 puts it (beside the main window at the normal size,
# the main window moved aside where it was left centred,
# inside the screen at twice the size, back from minimised, and where the user
# left it after "В&ыход" and a new start), and its plots saved through the
# toolkit's own dialog (a file replaced only after the question, the format
# the dialog's filter names). Frames (the windows with openbox's title
# bars and borders) are read from the X server: xwininfo for the window,
# _NET_FRAME_EXTENTS for openbox's frame around it, _NET_WORKAREA for the
# screen.
# Usage: e2e_response_window.sh VELMORA  (on an X display of 1600×1200 with no
# window manager; ctest runs it under with_xvfb.sh). A failing scenario
# leaves a screenshot in the current folder.
set -uo pipefail
velmora=$1
here_out=$(pwd)
work=$(mktemp -d)
wm=
app=
trap 'stop_app; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
scenario=start
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}
# openbox's configuration and velmora's settings: the test's own.
export XDG_CONFIG_HOME=$work/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

main_title='Расчёт Velmora'
response_title='Характеристики фильтра'
question_title='Внимание!'
plots_dialog_title='Сохранение графиков'

shot_prefix=e2e-response
source "$(dirname "$0")/e2e_session.sh"

# "X Y WIDTH HEIGHT" of a window's frame, in the screen's pixels.
frame_of() { # id
    local x y width height left right top bottom
    read -r x y width height <<<"$(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
    [ -n "$height" ] || return 1
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= //; s/,//gp')"
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((width + ${left:-0} + ${right:-0}))" \
        "$((height + ${top:-0} + ${bottom:-0}))"
}

# The frame once it has stopped moving: the window manager places and
# decorates a new window in steps.
settled_frame_of() { # id
    local before now deadline=$((SECONDS + 10))
    before=$(frame_of "$1")
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.15
        now=$(frame_of "$1")
        [ "$now" = "$before" ] && { echo "$now"; return 0; }
        before=$now
    done
    echo "$now"
}

# The window's own minimum size as it tells the window manager.
minimum_of() { # id
    xprop -id "$1" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p'
}

map_state_of() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/ { print $NF }'; }

start_app() { # [scale]
    launch_app QT_SCALE_FACTOR="${1:-1}"
    main=$(wait_window "$main_title") || { fail "the main window did not appear"; return 1; }
    read -r main_x main_y main_width main_height <<<"$(settled_frame_of "$main")"
}

activate() { xdo windowactivate --sync "$1" 2>/dev/null || xdo windowfocus --sync "$1"; }

press_f6() {
    activate "$main"
    xdo key F6
    response=$(wait_window "$response_title") || { fail "F6 opened no window"; return 1; }
    read -r x y width height <<<"$(settled_frame_of "$response")"
}

moved_main_to_left_edge() {
    xdo windowmove --sync "$main" "$screen_x" $((screen_y + 40))
    read -r main_x main_y main_width main_height <<<"$(settled_frame_of "$main")"
    [ "$main_x" -eq "$screen_x" ] || fail "the main window could not be moved to the left edge"
}

# At a scale above 1 a frame border of an odd number of pixels is a
# fraction of a logical pixel, and the window's edges round either way.
slack=0

within_slack() { [ $(($1 - $2)) -le "$slack" ] && [ $(($2 - $1)) -le "$slack" ]; }

inside_screen() { # what
    if [ "$x" -lt $((screen_x - slack)) ] || [ "$y" -lt $((screen_y - slack)) ] ||
        [ $((x + width)) -gt $((screen_x + screen_width + slack)) ] ||
        [ $((y + height)) -gt $((screen_y + screen_height + slack)) ]; then
        fail "$1: frame $width×$height at $x,$y is not inside the screen" \
            "$screen_width×$screen_height at $screen_x,$screen_y"
    fi
}

quit_with_ctrl_q() {
    activate "$main"
    xdo key ctrl+q
    ended_by_ctrl_q
}

# ---- Scenarios ----

# The main window at the left edge leaves room on its right for the whole
# window: its frame goes there, tops level. Minimised, it comes back with F6
# where it was; moved and resized, it is found there after Ctrl+Q and a new
# start.
beside_at_normal_size_and_remembered() {
    rm -rf "$XDG_CONFIG_HOME/Velmora"
    start_app 1 || return
    moved_main_to_left_edge
    press_f6 || return
    [ "$x" -eq $((main_x + main_width)) ] && [ "$y" -eq "$main_y" ] ||
        fail "frame $width×$height at $x,$y, not beside the main window" \
            "($main_width×$main_height at $main_x,$main_y)"
    inside_screen "beside the main window"

    xdo windowminimize --sync "$response"
    press_f6 || return
    [ "$(map_state_of "$response")" = IsViewable ] || fail "F6 left the minimised window hidden"
    xprop -id "$response" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN &&
        fail "F6 left the window minimised"

    xdo windowsize --sync "$response" 700 500
    xdo windowmove --sync "$response" 300 250
    local left_at
    left_at=$(settled_frame_of "$response")
    quit_with_ctrl_q || return
    [ -s "$XDG_CONFIG_HOME/Velmora/Velmora.conf" ] || fail "no settings file after Ctrl+Q"
    start_app 1 || return
    press_f6 || return
    [ "$x $y $width $height" = "$left_at" ] ||
        fail "after a new start the frame is $width×$height at $x,$y, not as left: $left_at"
    quit_with_ctrl_q
}

# The share of the main window's frame, in percent, that the response
# window's frame covers.
covered_percent() {
    local across down
    across=$(($(min $((x + width)) $((main_x + main_width))) - $(max "$x" "$main_x")))
    down=$(($(min $((y + height)) $((main_y + main_height))) - $(max "$y" "$main_y")))
    [ "$across" -gt 0 ] && [ "$down" -gt 0 ] || { echo 0; return; }
    echo $((100 * across * down / (main_width * main_height)))
}
min() { echo $(($1 < $2 ? $1 : $2)); }
max() { echo $(($1 > $2 ? $1 : $2)); }

# The main window where it was centred at start leaves 514 px on each side,
# too few for the window; side by side they fit the screen, so the main
# window moves aside on F6, and the window covers none of it (at most a
# tenth, as the frames are the window manager's), and both stay inside.
beside_the_centred_main_window() {
    rm -rf "$XDG_CONFIG_HOME/Velmora"
    start_app 1 || return
    local centred_x=$main_x
    press_f6 || return
    read -r main_x main_y main_width main_height <<<"$(settled_frame_of "$main")"
    [ "$main_x" -ne "$centred_x" ] || fail "the main window was not moved aside"
    local covered
    covered=$(covered_percent)
    [ "$covered" -le 10 ] ||
        fail "the window covers $covered % of the main window ($width×$height at $x,$y;" \
            "main $main_width×$main_height at $main_x,$main_y)"
    inside_screen "beside the centred main window"
    x=$main_x y=$main_y width=$main_width height=$main_height inside_screen "the main window"
    quit_with_ctrl_q
}

# At twice the size the screen has 800×600 logical pixels: the main window
# leaves too little room on either side, and the window is fitted into the
# screen, on its right (the roomier side) edge, with the frame the window
# manager gives it (a wider bottom border than the main window's).
inside_the_screen_at_twice_the_size() {
    rm -rf "$XDG_CONFIG_HOME/Velmora"
    slack=1
    start_app 2 || return
    moved_main_to_left_edge
    press_f6 || return
    local minimum_width minimum_height
    read -r minimum_width minimum_height <<<"$(minimum_of "$response")"
    if [ "${minimum_width:-0}" -gt "$screen_width" ] || [ "${minimum_height:-0}" -gt "$screen_height" ]; then
        fail "the window's minimum size ${minimum_width}×${minimum_height} does not fit the screen"
    else
        inside_screen "at twice the size"
        within_slack $((x + width)) $((screen_x + screen_width)) ||
            fail "frame $width×$height at $x,$y is not at the right edge of the screen"
    fi
    quit_with_ctrl_q
}

# The X server answers before anything starts; then the window manager.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
bind_key Cyrillic_es || exit 1
# Alt+С on the response window, then a name typed into the dialog; with
# `svg`, Tab from the name goes to the type of file, and Down chooses SVG.
save_plots() { # name [svg]
    # С is bound to a key of its own before the program starts (bind_key).
    # A press that opened nothing within five seconds is made again.
    local dialog= attempt
    for attempt in 1 2 3; do
        activate "$response"
        xdo key alt+Cyrillic_es
        dialog=$(wait_window "$plots_dialog_title" 5) && break
    done
    [ -n "$dialog" ] || { fail "Alt+С opened no save dialog"; return 1; }
    wait_focus "$dialog" || { fail "the save dialog never took the keyboard"; return 1; }
    sleep 0.3
    xdo type --delay 20 "$1"
    if [ "${2:-}" = svg ]; then
        xdo key Tab
        sleep 0.2
        xdo key Down
        sleep 0.2
    fi
    xdo key Return
}

# The question box, answered with a key: Return is Yes, Escape No.
answer_question() { # key what
    local box
    box=$(wait_window "$question_title") || { fail "no question for $2"; return 1; }
    sleep 0.2
    xdo windowfocus --sync "$box"
    xdo key "$1"
    local deadline=$((SECONDS + 10))
    while find_window "$question_title" >/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
}

wait_for_file() { # path
    local deadline=$((SECONDS + 10))
    while [ ! -s "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    [ -s "$1" ]
}

# The three-way example's plots: over a file only after "Да" (a "Нет" leaves
# it as it was), and as SVG when the dialog's filter says so.
saving_plots_asks_and_follows_the_filter() {
    rm -rf "$XDG_CONFIG_HOME/Velmora"
    start_app 1 || return
    activate "$main"
    xdo key F5
    answer_question Return "the three-way example"
    activate "$main"
    xdo key ctrl+f
    press_f6 || return
    printf 'old contents\n' >"$work/existing.png"
    cp "$work/existing.png" "$work/old.png"
    save_plots existing || return
    answer_question Escape "replacing existing.png"
    sleep 0.5
    cmp -s "$work/old.png" "$work/existing.png" || fail "answering No changed existing.png"
    save_plots vector svg || return
    wait_for_file "$work/vector.svg" || { fail "choosing SVG wrote no vector.svg"; return; }
    grep -q '<svg' "$work/vector.svg" || fail "vector.svg holds no SVG"
    [ -e "$work/vector.png" ] && fail "choosing SVG wrote a PNG as well"
    quit_with_ctrl_q
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
work_area() { xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4; }
for _ in $(seq 100); do [ -n "$(work_area)" ] && break; sleep 0.1; done
read -r screen_x screen_y screen_width screen_height <<<"$(work_area)"
[ -n "${screen_height:-}" ] || { echo "openbox gave no work area"; exit 1; }

run_scenarios beside_at_normal_size_and_remembered beside_the_centred_main_window \
    inside_the_screen_at_twice_the_size \
    saving_plots_asks_and_follows_the_filter
