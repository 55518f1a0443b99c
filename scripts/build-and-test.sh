#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite (with the
# end-to-end tests on a virtual X server), the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time each (VELMORA_FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
    echo
    echo "=== $* (at ${SECONDS}s)"
}

scripts/install-deps.sh

stage "Build and test"
scripts/build.sh build
cmake --build build --target format-check
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

stage "Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DVELMORA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

stage "Fuzz"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_GUI=OFF
cmake --build build-fuzz --target velmora_fuzzers --parallel "$(nproc)"
fuzz/run.sh build-fuzz "${VELMORA_FUZZ_SECONDS:-60}"

stage "All tests passed"
