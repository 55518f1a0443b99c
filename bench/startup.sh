#!/usr/bin/env bash
# Start-up time and peak memory of velmora beside two yardsticks from the
# same build: a minimal Qt 6 Widgets window, and the simplest window that
# shows text (one label with a line of Cyrillic in the program's font). On an
# X server (Xvfb unless DISPLAY is set).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
# Start-up is the time from fork() to the MapNotify of the main window;
# "painted" is the time until the end of that window's first complete paint
# (the last change of its contents within 300 ms of the map); peak memory is
# the process's VmHWM 300 ms after the map. Medians of RUNS runs, the three
# programs taking turns, after one unmeasured warm-up run of each.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
source "$(dirname "$0")/startup_session.sh" "$build" "$runs"
velmora=("$build/app/velmora")
minimal=("$build/bench/bench_minimal_window")
text=("$build/bench/bench_text_window")

measure() { # name title command...
    local name=$1 title=$2
    shift 2
    "$probe" --title "$title" -- "$@" >>"$work/$name"
}
measure warmup "Расчёт Velmora" "${velmora[@]}"
measure warmup "Minimal Qt window" "${minimal[@]}"
measure warmup "Text Qt window" "${text[@]}"
for _ in $(seq "$runs"); do
    measure velmora "Расчёт Velmora" "${velmora[@]}"
    measure minimal "Minimal Qt window" "${minimal[@]}"
    measure text "Text Qt window" "${text[@]}"
done

median() { # file key
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
figures() { # name: the medians of start-up, painted and peak memory
    echo "$(median "$work/$1" startup_ms) $(median "$work/$1" painted_ms) $(median "$work/$1" peak_rss_kb)"
}
read -r v_ms v_paint v_kb <<<"$(figures velmora)"
read -r m_ms m_paint m_kb <<<"$(figures minimal)"
read -r t_ms t_paint t_kb <<<"$(figures text)"
awk -v runs="$runs" -v v_ms="$v_ms" -v m_ms="$m_ms" -v t_ms="$t_ms" \
    -v v_paint="$v_paint" -v m_paint="$m_paint" -v t_paint="$t_paint" \
    -v v_kb="$v_kb" -v m_kb="$m_kb" -v t_kb="$t_kb" 'BEGIN {
    printf "Start-up to the main window shown and painted, median of %d runs (Xvfb, xcb):\n", runs
    printf "  %-22s %11s %11s %13s\n", "", "start-up ms", "painted ms", "peak RSS MiB"
    printf "  %-22s %11.1f %11.1f %13.1f\n", "velmora", v_ms, v_paint, v_kb / 1024
    printf "  %-22s %11.1f %11.1f %13.1f\n", "minimal Qt window", m_ms, m_paint, m_kb / 1024
    printf "  %-22s %11.1f %11.1f %13.1f\n", "text Qt window", t_ms, t_paint, t_kb / 1024
    printf "  %-22s %11.2f %11.2f %13.2f\n", "ratio velmora/minimal", v_ms / m_ms, v_paint / m_paint, v_kb / m_kb
    printf "  %-22s %11.2f %11.2f %13.2f\n", "ratio velmora/text", v_ms / t_ms, v_paint / t_paint, v_kb / t_kb
}'
