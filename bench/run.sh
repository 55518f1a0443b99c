#!/usr/bin/env bash
# Runs every benchmark against a build; prints figures, asserts nothing.
# Usage: bench/run.sh [BUILD_DIR]   (build it first: scripts/build.sh build)
# The load average before each says how quiet the machine was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
load() { echo "(load average before it: $(cut -d' ' -f1-3 /proc/loadavg))"; }
load
"$here/startup.sh" "$build"
echo
load
"$here/response_open.sh" "$build"
echo
load
"$here/response_replot.sh" "$build"
echo
load
"$here/calc_throughput.sh" "$build"
