#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from the committed seeds.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# New inputs go to a scratch corpus, so the committed seeds stay as they are.
# A failing input is kept in BUILD_DIR/fuzz-artifacts/; replay it with
#   BUILD_DIR/fuzz/fuzz_<name> BUILD_DIR/fuzz-artifacts/<file>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(read_number result_texts calculation number_paths response zma_reader impedance_fit
                                     project_reader)

artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"
status=0
for name in "${targets[@]}"; do
    corpus=$build_dir/fuzz-corpus/$name
    mkdir -p "$corpus"
    echo "== fuzz_$name for ${seconds}s"
    if ! "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
        "$corpus" "$here/corpus/$name" 2>"$build_dir/fuzz-$name.log"; then
        tail -n 60 "$build_dir/fuzz-$name.log"
        echo "FAILED: fuzz_$name (input kept in $artifacts)"
        status=1
        continue
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$build_dir/fuzz-$name.log" || true
done
exit $status
