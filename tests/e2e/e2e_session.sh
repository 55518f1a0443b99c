# What the end-to-end scripts share, sourced by them: xdotool in a locale it
# reads titles in, a failure noted with a screenshot, the program's windows
# found by title, the program started and ended. The script sets `work` (its
# scratch folder), `here_out` (where screenshots go), `shot_prefix` (their
# names begin so), `scenario` and `failures` before it calls these.

xdo() { LC_ALL=C.UTF-8 xdotool "$@"; }

# Binds a spare key of the keyboard to a letter it lacks (Cyrillic_es), for
# good and before the program starts. Left to itself, xdotool binds a spare
# key for each press and takes the binding back at once: a program that
# reads the new keyboard map only after that sees no letter, and on a slow
# machine (a sanitizer build) that can happen to every press.
bind_key() { # keysym
    xmodmap -pke | grep -qw "$1" && return 0
    local spare
    spare=$(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { print $2 }' | tail -n 1)
    [ -n "$spare" ] || { echo "no spare key for $1"; return 1; }
    xmodmap -e "keycode $spare = $1"
}

fail() {
    echo "FAIL [$scenario]: $*"
    import -window root "$here_out/$shot_prefix-$scenario.png" 2>/dev/null &&
        echo "  screenshot: $here_out/$shot_prefix-$scenario.png"
    failures=$((failures + 1))
}

# The visible window of the program with exactly this title. Titles are
# compared as read back (_NET_WM_NAME), not matched by xdotool's search,
# whose conversion of WM_NAME depends on the locale.
find_window() { # title
    local id
    for id in $(xdo search --onlyvisible --class '^velmora$' 2>/dev/null); do
        [ "$(xdo getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

visible() { find_window "$1" >/dev/null; }

# Until the window `id` has the keyboard (a dialog that has just appeared may
# not yet have it, and keys typed then go astray), for up to ten seconds.
wait_focus() { # id
    local deadline=$((SECONDS + 10))
    until [ "$(xdo getwindowfocus 2>/dev/null)" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The id of that window, once it appears.
wait_window() { # title [seconds]
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        find_window "$1" && return 0
        sleep 0.05
    done
    return 1
}

wait_gone() { # title
    local deadline=$((SECONDS + 20))
    while visible "$1"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The program started in the scratch folder, in Russian, on xcb, with any
# further VARIABLE=VALUE given; `app` is its process.
launch_app() { # [VARIABLE=VALUE...]
    (cd "$work" && exec env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb "$@" \
        "$velmora" >>"$work/velmora.log" 2>&1) &
    app=$!
}

stop_app() {
    [ -n "${app:-}" ] && kill -0 "$app" 2>/dev/null && kill "$app" 2>/dev/null
    app=
}

# After Ctrl+Q was pressed: the program has ended within ten seconds, with
# status 0.
ended_by_ctrl_q() {
    local deadline=$((SECONDS + 10))
    while kill -0 "$app" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    if kill -0 "$app" 2>/dev/null; then
        fail "Ctrl+Q did not end the program"
        stop_app
        return 1
    fi
    wait "$app" || fail "the program ended with status $?"
    app=
}

# Each scenario named in turn, the program stopped after each, a line for
# each, and the program's output when any failed; the status says whether
# all passed. A function `before_each`, when the script defines one, runs
# before each scenario.
run_scenarios() { # scenario...
    for scenario in "$@"; do
        local before=$failures
        if declare -F before_each >/dev/null; then before_each; fi
        "$scenario"
        stop_app
        [ $failures -eq $before ] && echo "ok   $scenario" || echo "FAIL $scenario"
    done
    if [ $failures -ne 0 ] && [ -s "$work/velmora.log" ]; then
        echo "--- velmora's output:"
        cat "$work/velmora.log"
    fi
    echo "$failures failed"
    [ $failures -eq 0 ]
}
