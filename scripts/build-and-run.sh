#!/usr/bin/env bash
# Installs what is missing, builds the window program with what it needs to
# run (its response window's module and its help file, not the tests), and
# starts it. scripts/build-and-test.sh later builds the rest into the same
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target velmora_program
exec build/app/velmora
