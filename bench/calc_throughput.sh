#!/usr/bin/env bash
# velmora-calc throughput on a large generated input.
# Usage: bench/calc_throughput.sh [BUILD_DIR] [LINES]
# The input mixes all six circuits, decimal commas and about one line in 25
# that fails a check; it is the same for every run.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
calc=$build/cli/velmora-calc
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

run() { # label options...
    local label=$1
    shift
    local start end
    start=$(date +%s.%N)
    "$calc" --decimal-separator=, "$@" <"$work/input" >"$work/output"
    end=$(date +%s.%N)
    [ "$(wc -l <"$work/output")" -eq "$lines" ] || { echo "velmora-calc lost lines" >&2; exit 1; }
    awk -v label="$label" -v n="$lines" -v s="$start" -v e="$end" 'BEGIN {
        printf "  %-24s %9.2f s %12.0f lines/s\n", label, e - s, n / (e - s) }'
}
echo "velmora-calc on $lines lines:"
run "results"
run "results and windings" --winding
