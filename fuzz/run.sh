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
                                     project_reader frd_reader minimum_phase)

artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"

# One target; what it says goes to BUILD_DIR/fuzz-NAME.out, printed when done.
run_target() { # name
    local name=$1 corpus=$build_dir/fuzz-corpus/$1
    mkdir -p "$corpus"
    echo "== fuzz_$name for ${seconds}s"
    if ! "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
        "$corpus" "$here/corpus/$name" 2>"$build_dir/fuzz-$name.log"; then
        tail -n 60 "$build_dir/fuzz-$name.log"
        echo "FAILED: fuzz_$name (input kept in $artifacts)"
        return 1
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$build_dir/fuzz-$name.log" || true
}

# As many targets at once as there are cores (VELMORA_FUZZ_JOBS to choose),
# each for its full time.
at_once=${VELMORA_FUZZ_JOBS:-$(nproc)}
status=0
running=()
finish_oldest() {
    local name=${running[0]}
    running=("${running[@]:1}")
    wait "${pid[$name]}" || status=1
    cat "$build_dir/fuzz-$name.out"
}
declare -A pid
for name in "${targets[@]}"; do
    run_target "$name" >"$build_dir/fuzz-$name.out" 2>&1 &
    pid[$name]=$!
    running+=("$name")
    if [ ${#running[@]} -ge "$at_once" ]; then finish_oldest; fi
done
while [ ${#running[@]} -gt 0 ]; do finish_oldest; done
exit $status
