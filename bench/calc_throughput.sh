#!/usr/bin/env bash
# velmora-calc throughput on a large generated input, against its floor: a
# program that reads the same lines, splits them at TABs and writes output of
# the same size as the mode it is compared with (bench/calc_floor.cpp).
# Usage: bench/calc_throughput.sh [BUILD_DIR] [LINES] [ROUNDS]
# The input mixes all six circuits, decimal commas and about one line in 25
# that fails a check; it is the same for every run. The runs are interleaved
# ROUNDS times (default 5) and each figure is the fastest of its runs. On a
# loaded machine the wall-clock ratios shrink (the floor waits for a core as
# long as the rest); the cpu ratios hold better.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
rounds=${3:-5}
calc=$build/cli/velmora-calc
floor=$build/bench/calc_floor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$lines" 'BEGIN {
    for (i = 0; i < n; i++) {
        circuit = i % 6 + 1
        r = sprintf("%d,%d", 2 + i % 15, i % 10)
        if (circuit == 6)
            printf "6\t%s\t%d\t%d\n", r, 20 + (i * 37) % 4980, 4000 + (i * 53) % 11000
        else
            printf "%d\t%s\t%d\n", circuit, r, 15 + (i * 37) % 21000
    }
}' >"$work/input"

# One run: "wall cpu" seconds (cpu = user + system), input from the file.
seconds() { # command...
    local TIMEFORMAT='%R %U %S'
    { time "$@" <"$work/input" >"$work/output"; } 2>"$work/time"
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time"
}
fastest() { # best "wall cpu" so far, new "wall cpu": each the lower
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a == "") { print b; exit }
        split(a, x, " "); split(b, y, " ")
        printf "%s %s\n", (y[1] < x[1] ? y[1] : x[1]), (y[2] < x[2] ? y[2] : x[2]) }'
}

# Output sizes of the two modes, for the floor runs.
"$calc" --decimal-separator=, <"$work/input" >"$work/output"
[ "$(wc -l <"$work/output")" -eq "$lines" ] || { echo "velmora-calc lost lines" >&2; exit 1; }
results_bytes=$(stat -c %s "$work/output")
"$calc" --decimal-separator=, --winding <"$work/input" >"$work/output"
winding_bytes=$(stat -c %s "$work/output")

floor_results="" floor_winding="" results="" winding=""
for ((round = 0; round < rounds; round++)); do
    floor_results=$(fastest "$floor_results" "$(seconds "$floor" "$results_bytes" "$lines")")
    results=$(fastest "$results" "$(seconds "$calc" --decimal-separator=,)")
    floor_winding=$(fastest "$floor_winding" "$(seconds "$floor" "$winding_bytes" "$lines")")
    winding=$(fastest "$winding" "$(seconds "$calc" --decimal-separator=, --winding)")
done

report() { # label "wall cpu" "floor wall, floor cpu"
    awk -v label="$1" -v n="$lines" -v t="$2" -v f="$3" 'BEGIN {
        split(t, a, " "); split(f, b, " ")
        printf "  %-22s %7.3f s %9.0f lines/s %6.1fx   cpu %6.3f s %6.1fx\n",
            label, a[1], n / a[1], a[1] / b[1], a[2], a[2] / b[2] }'
}
echo "velmora-calc on $lines lines, fastest of $rounds interleaved runs;"
echo "ratios to the floor's time in the same run (wall clock, and cpu = user + system):"
report "floor, results size" "$floor_results" "$floor_results"
report "results" "$results" "$floor_results"
report "floor, windings size" "$floor_winding" "$floor_winding"
report "results and windings" "$winding" "$floor_winding"
