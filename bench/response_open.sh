#!/usr/bin/env bash
# F6's first opening: from the key's press in the main window to the window
# "Характеристики фильтра" mapped on the X server, and to the end of its first
# complete paint (the last change of its contents within 300 ms of the map),
# with the module velmora-response.so loaded on that first use. Two cases:
# F6 right after the start, nothing calculated, and F6 after circuit 4 has
# been calculated from typed fields (8 Ω, 3000 Hz: "8", Tab, "3000", Ctrl+D),
# so that the window opens with its curves. Peak memory is the process's VmHWM
# 300 ms after the window's map. Every run starts with no settings (the
# window's first place, no last design). On an X server (Xvfb unless DISPLAY
# is set).
# Usage: bench/response_open.sh [BUILD_DIR] [RUNS] [NAME=PROGRAM...]
# With no NAME=PROGRAM the build's velmora is measured; given several (say the
# program as built and an older build), they take turns. Medians of RUNS runs
# after one unmeasured warm-up run of each, with the 10th to 90th percentile.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
source "$(dirname "$0")/startup_session.sh" "$build" "$runs" "${@:3}"
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] || set -- "velmora=$build/app/velmora"

names=()
declare -A program
for named_program in "$@"; do
    names+=("${named_program%%=*}")
    program[${named_program%%=*}]=${named_program#*=}
done
cases=(start calculated)
declare -A keys=([start]="" [calculated]="8 Tab 3 0 0 0 ctrl+d")
export XDG_CONFIG_HOME=$work/config

measure() { # name case output
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_CONFIG_HOME"
    "$probe" --title "Расчёт Velmora" --keys "${keys[$2]}" --press F6 \
        --follow "Характеристики фильтра" -- "${program[$1]}" >>"$3"
}
for name in "${names[@]}"; do
    for case in "${cases[@]}"; do measure "$name" "$case" "$work/warmup"; done
done
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        for case in "${cases[@]}"; do measure "$name" "$case" "$work/$name.$case"; done
    done
done

# "median p10 p90" of a key's values in a file.
spread() { # file key
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print median, v[int(0.1 * (NR - 1) + 1.5)], v[int(0.9 * (NR - 1) + 1.5)] }'
}
printf "F6's first opening, median (10th-90th percentile) of %d runs (Xvfb, xcb), ms:\n" "$runs"
printf "  %-24s %-22s %-22s %s\n" "" "mapped" "painted" "peak RSS MiB"
for name in "${names[@]}"; do
    for case in "${cases[@]}"; do
        file=$work/$name.$case
        read -r m m_low m_high <<<"$(spread "$file" opened_ms)"
        read -r p p_low p_high <<<"$(spread "$file" opened_painted_ms)"
        read -r kb _ <<<"$(spread "$file" peak_rss_kb)"
        awk -v what="$name, $case" -v m="$m" -v m_low="$m_low" -v m_high="$m_high" -v p="$p" \
            -v p_low="$p_low" -v p_high="$p_high" -v kb="$kb" 'BEGIN {
            printf "  %-24s %6.1f (%5.1f-%5.1f)   %6.1f (%5.1f-%5.1f)   %6.2f\n",
                what, m, m_low, m_high, p, p_low, p_high, kb / 1024 }'
    done
done
