# What the start-up benchmarks share, sourced with the arguments to run the
# calling script with again: a virtual X server of its own unless DISPLAY is
# set, the xcb platform, a scratch folder $work with a private runtime folder,
# and the probe of the build in $build.
if [ -z "${DISPLAY:-}" ]; then
    exec "$(dirname "$0")/../tests/e2e/with_xvfb.sh" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
probe=$build/bench/startup_probe
