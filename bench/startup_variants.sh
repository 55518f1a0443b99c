#!/usr/bin/env bash
# Start-up time and peak memory of several builds of the program side by
# side, for a cost-by-cause table: give the program as built, and copies with
# one change each taken back. Runs as bench/startup.sh does (the same probe,
# the programs taking turns, medians), on Xvfb unless DISPLAY is set.
# Usage: bench/startup_variants.sh BUILD_DIR RUNS NAME=PROGRAM...
# The names "minimal" and "text" stand for the two yardsticks of the build
# and need no program; every other program is recognised by the main
# window's title.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=$2
shift 2
source "$(dirname "$0")/startup_session.sh" "$build" "$runs" "$@"

names=()
declare -A program title
for named_program in "$@"; do
    name=${named_program%%=*}
    names+=("$name")
    case $name in
    minimal) program[$name]=$build/bench/bench_minimal_window title[$name]="Minimal Qt window" ;;
    text) program[$name]=$build/bench/bench_text_window title[$name]="Text Qt window" ;;
    *) program[$name]=${named_program#*=} title[$name]="Расчёт Velmora" ;;
    esac
done
measure() { # name output
    "$probe" --title "${title[$1]}" -- "${program[$1]}" >>"$2"
}
for name in "${names[@]}"; do measure "$name" "$work/warmup"; done
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do measure "$name" "$work/$name"; done
done

median() { # file key
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf "Median of %d runs (Xvfb, xcb):\n  %-14s %11s %11s %13s\n" "$runs" "" "start-up ms" \
    "painted ms" "peak RSS MiB"
for name in "${names[@]}"; do
    awk -v name="$name" -v ms="$(median "$work/$name" startup_ms)" \
        -v paint="$(median "$work/$name" painted_ms)" -v kb="$(median "$work/$name" peak_rss_kb)" \
        'BEGIN { printf "  %-14s %11.1f %11.1f %13.2f\n", name, ms, paint, kb / 1024 }'
done
