#!/usr/bin/env bash
# Runs every benchmark against a build; prints figures, asserts nothing.
# Usage: bench/run.sh [BUILD_DIR]   (build it first: scripts/build.sh build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
"$here/startup.sh" "$build"
echo
"$here/calc_throughput.sh" "$build"
