#!/usr/bin/env bash
# Re-solving and re-plotting the window "Характеристики фильтра" after one
# field's change (bench/response_replot.cpp says what each figure covers), on
# the offscreen platform.
# Usage: bench/response_replot.sh [BUILD_DIR] [CHANGES]   (50 changes by default)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
changes=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# The offscreen platform's note that it cannot pass size hints on is no news.
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen "$build/bench/response_replot" "$changes" \
    2> >(grep -v 'does not support propagateSizeHints' >&2)
