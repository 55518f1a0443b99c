#!/usr/bin/env bash
# The real velmora on a real X server, driven by real key and mouse events.
# Usage: e2e_velmora.sh VELMORA VELMORA_CALC FIXTURES_DIR  (on an X display;
# ctest runs it under xvfb-run). Each scenario starts the program afresh in a
# scratch folder, which the save dialog then opens in. Reports are compared
# byte for byte with the circuit-2 fixture and with what velmora-calc writes
# for the same input. A failing scenario leaves a screenshot in the current
# folder.
set -uo pipefail
velmora=$1
calc=$2
fixtures=$3
here_out=$(pwd)
work=$(mktemp -d)
trap 'stop_app; rm -rf "$work"' EXIT
failures=0
scenario=start
# In a sanitizer build: the one leak of a library outside the program.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}

main_title='Расчёт Velmora'
notice_title='Velmora'
question_title='Внимание!'
dialog_title='Сохранение исходных данных и результатов расчёта'
menu_bar=0 # height of the menu bar above the client area, found at start

shot_prefix=e2e
source "$(dirname "$0")/e2e_session.sh"

start_app() {
    launch_app
    main=$(wait_window "$main_title") || { fail "the main window did not appear"; return 1; }
    local HEIGHT=0
    eval "$(xdo getwindowgeometry --shell "$main")"
    window_x=$X window_y=$Y menu_bar=$((HEIGHT - 471))
    focus_main
}

focus_main() { xdo windowfocus --sync "$main"; }

# A click at a point of the client area (below the menu bar). No --sync: it
# waits for the pointer to move, for ever when it is already there.
click() { xdo mousemove $((window_x + $1)) $((window_y + menu_bar + $2)) click 1; }
click_field() { click 430 $((337 + 18 * ($1 - 1))); } # Edit1, Edit2, Edit3
click_button() { # BitBtn1 to BitBtn6
    local column=$((($1 - 1) % 3)) row=$((($1 - 1) / 3))
    click $((16 + 184 * column + 84)) $((16 + 152 * row + 68))
}
set_field() { # field text
    click_field "$1"
    xdo key End shift+Home BackSpace
    xdo type --delay 20 "$2"
}

# Waits for a box, answers it with a key and checks that it closes. Return is
# Yes and Escape is No whatever language the toolkit's buttons speak (Qt's
# own Russian texts give them other mnemonics). A box that has only just
# appeared may not take a key yet (a slow machine, a sanitizer build): the key
# is given again while the box stays open.
answer() { # title key what
    local box attempt
    box=$(wait_window "$1" 20) || { fail "no box for $3"; return 1; }
    for attempt in 1 2 3; do
        sleep 0.2
        find_window "$1" >/dev/null || break
        [ "$attempt" -gt 1 ] && echo "  note [$scenario]: $2 given again to the box for $3"
        xdo windowfocus --sync "$box"
        xdo key "$2"
        local deadline=$((SECONDS + 5))
        while visible "$1" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
        visible "$1" || break
    done
    wait_gone "$1" || { fail "the box for $3 stayed open"; return 1; }
    focus_main
}

# No notice or question is open a moment after the last event.
no_box() { # what
    sleep 0.4
    if visible "$notice_title" || visible "$question_title"; then
        fail "a box opened after $1"
        xdo key Escape
    fi
}

# Ctrl+S, then the name typed into the save dialog's file name field once
# the dialog has the keyboard.
save_as() { # name
    xdo key ctrl+s
    local dialog
    dialog=$(wait_window "$dialog_title" 10) || { fail "no save dialog"; return 1; }
    wait_focus "$dialog" || { fail "the save dialog never took the keyboard"; return 1; }
    sleep 0.2
    xdo type --delay 20 "$1"
    xdo key Return
    # A completion list that was open takes the first Return for itself.
    local deadline=$((SECONDS + 3))
    while visible "$dialog_title" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    if visible "$dialog_title" && [ "$(xdo getwindowfocus)" = "$dialog" ]; then
        xdo key Return
    fi
    wait_gone "$dialog_title" || fail "the save dialog stayed open"
}

# The report velmora-calc writes for one input line, as the window's should be.
expected_report() { # line file
    printf '%s\n' "$1" | "$calc" --decimal-separator=, --report="$2" >/dev/null ||
        fail "velmora-calc wrote no report for: $1"
}

# The program writes a report after its dialog has closed, and renames it
# into place only once it is on the disk: on a busy machine that can take a
# while, so the file is waited for (for as long as it is not yet what is
# expected, up to twenty seconds) before it is judged.
same_file() { # expected actual what
    local deadline=$((SECONDS + 20))
    until cmp -s "$1" "$2" 2>/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    [ -f "$2" ] || { fail "$3: no file $2"; return 1; }
    cmp -s "$1" "$2" || { fail "$3: the bytes differ"; cmp "$1" "$2" | head -n 3; }
}

quit_with_ctrl_q() {
    focus_main
    click_field 1
    xdo key ctrl+q
    ended_by_ctrl_q
}

# ---- Scenarios ----

two_way_example_with_a_click() {
    start_app || return
    xdo key F4
    answer "$question_title" Return "the two-way example"
    click_button 2
    no_box "the calculation of circuit 2"
    save_as "example report"
    iconv -f UTF-8 -t CP1251 "$fixtures/report_circuit2.txt" | sed 's/$/\r/' >"$work/expected.txt"
    same_file "$work/expected.txt" "$work/example report.txt" "the two-way example's report"
    quit_with_ctrl_q
}

typed_fields_with_a_shortcut_in_a_field() {
    start_app || return
    set_field 1 "8,0"
    set_field 2 "3000"
    xdo key ctrl+d # Edit2 has the focus
    no_box "Ctrl+D"
    save_as "circuit4.txt"
    expected_report "$(printf '4\t8,0\t3000')" "$work/expected4.txt"
    same_file "$work/expected4.txt" "$work/circuit4.txt" "circuit 4 from typed fields"
    quit_with_ctrl_q
}

# The window opens with "0" selected in Edit1, and Tab selects Edit2's "0":
# typed digits replace them.
typing_at_start_replaces_the_zeros() {
    start_app || return
    xdo type --delay 20 "8"
    xdo key Tab
    xdo type --delay 20 "3000"
    xdo key ctrl+d
    no_box "Ctrl+D"
    save_as "typed at start.txt"
    expected_report "$(printf '4\t8\t3000')" "$work/expected4.txt"
    same_file "$work/expected4.txt" "$work/typed at start.txt" "circuit 4 typed at start"
    quit_with_ctrl_q
}

three_way_example_with_ctrl_f() {
    start_app || return
    xdo key F5
    answer "$question_title" Return "the three-way example"
    click_field 3
    xdo key ctrl+f
    no_box "Ctrl+F"
    save_as "three-way.txt"
    expected_report "$(printf '6\t8\t450\t3500')" "$work/expected6.txt"
    same_file "$work/expected6.txt" "$work/three-way.txt" "the three-way example's report"
    quit_with_ctrl_q
}

notices_for_refusals_and_bad_input() {
    start_app || return
    xdo key ctrl+s
    answer "$notice_title" Return "saving with nothing calculated"
    visible "$dialog_title" && fail "a save dialog opened with nothing calculated"
    set_field 1 "abc"
    click_button 1
    answer "$notice_title" space "the text abc in Edit1"
    set_field 1 "4"
    set_field 2 "19,99"
    xdo key ctrl+a
    answer "$notice_title" Escape "a frequency below 20 Hz"
    xdo key ctrl+s
    answer "$notice_title" Return "saving after a failed calculation"
    ls "$work"/*.txt >/dev/null 2>&1 && fail "a file was written"
    quit_with_ctrl_q
}

confirmations_answered_no_and_yes() {
    start_app || return
    set_field 1 "4"
    set_field 2 "800"
    click_button 2
    click_field 1
    xdo key Delete
    answer "$question_title" Escape "Del in Edit1"
    xdo key F5
    answer "$question_title" Escape "the three-way example"
    save_as "kept.txt" # fields and results as they were
    iconv -f UTF-8 -t CP1251 "$fixtures/report_circuit2.txt" | sed 's/$/\r/' >"$work/expected.txt"
    same_file "$work/expected.txt" "$work/kept.txt" "the report after answering No"
    click_field 2
    xdo key Delete
    answer "$question_title" Return "Del in Edit2"
    xdo key ctrl+s
    answer "$notice_title" Return "saving after the clearing"
    quit_with_ctrl_q
}

overwriting_an_existing_file() {
    start_app || return
    xdo key F4
    answer "$question_title" Return "the two-way example"
    click_button 2
    printf 'old contents\r\n' >"$work/existing.txt"
    cp "$work/existing.txt" "$work/old.txt"
    save_as "existing.txt"
    answer "$question_title" Escape "the overwrite question"
    same_file "$work/old.txt" "$work/existing.txt" "the file after answering No"
    save_as "existing.txt"
    answer "$question_title" Return "the overwrite question"
    iconv -f UTF-8 -t CP1251 "$fixtures/report_circuit2.txt" | sed 's/$/\r/' >"$work/expected.txt"
    same_file "$work/expected.txt" "$work/existing.txt" "the file after answering Yes"
    quit_with_ctrl_q
}

# The X server answers before anything starts.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Each scenario starts without reports in the scratch folder.
before_each() { rm -f "$work"/*.txt; }

run_scenarios two_way_example_with_a_click typed_fields_with_a_shortcut_in_a_field \
    typing_at_start_replaces_the_zeros three_way_example_with_ctrl_f \
    notices_for_refusals_and_bad_input confirmations_answered_no_and_yes \
    overwriting_an_existing_file
