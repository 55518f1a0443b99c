#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Xvfb picks a free display
# number itself (-displayfd), so servers started at the same moment by other
# programs cannot end up sharing one, as they can with xvfb-run -a. The server
# does not reset when its last client leaves (-noreset): a program started
# during such a reset could not connect. The screen is 1024×768 unless
# VELMORA_XVFB_SCREEN says otherwise ("1600x1200x24").
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${VELMORA_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$fifo_dir/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
read -r -t 30 number <"$fifo_dir/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
unset XAUTHORITY
"$@"
