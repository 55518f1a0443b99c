#!/usr/bin/env bash
# velmora-calc throughput on a large generated input, against its floor: a
# program that reads the same lines, splits them at TABs and writes output of
# the same size as the mode it is compared with (bench/calc_floor.cpp).
# Usage: bench/calc_throughput.sh [BUILD_DIR] [LINES] [ROUNDS]
# The input mixes all six circuits, decimal commas and about one line in 25
# that fails a check; it is the same for every run. The runs are interleaved
# ROUNDS times (default 5) and each figure is the fastest of its runs.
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

seconds() { # command... : the wall time of one run, input from the generated file
    local start end
    start=$(date +%s.%N)
    "$@" <"$work/input" >"$work/output"
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
fastest() { # current candidate
    awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'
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

report() { # label seconds floor_seconds
    awk -v label="$1" -v n="$lines" -v t="$2" -v f="$3" 'BEGIN {
        printf "  %-24s %8.3f s %12.0f lines/s %7.1fx the floor (%.3f s)\n", label, t, n / t, t / f, f }'
}
echo "velmora-calc on $lines lines (fastest of $rounds interleaved runs):"
report "results" "$results" "$floor_results"
report "results and windings" "$winding" "$floor_winding"
