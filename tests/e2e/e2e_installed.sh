#!/usr/bin/env bash
# F1 and F6 on an installed velmora: the build is installed into a scratch
# prefix, a stub viewer is made the desktop's opener of compiled help in a
# scratch XDG data and config home, the installed program is started through
# its bin/ link from another folder, and F1 must hand the stub the help file
# that lies beside the real executable; F6 must then open the response window
# from the module that lies there too.
# Usage: e2e_installed.sh BUILD_DIR BINDIR PROGRAMDIR CMAKE  (on an X display;
# ctest runs it under with_xvfb.sh). BINDIR and PROGRAMDIR are relative to
# the prefix.
set -uo pipefail
build=$1
bindir=$2
programdir=$3
cmake=$4
here_out=$(pwd)
work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$work"' EXIT
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}

fail() {
    echo "FAIL: $*"
    import -window root "$here_out/e2e-help.png" 2>/dev/null &&
        echo "  screenshot: $here_out/e2e-help.png"
    [ -s "$work/velmora.log" ] && { echo "--- velmora's output:"; cat "$work/velmora.log"; }
    exit 1
}

xdo() { LC_ALL=C.UTF-8 xdotool "$@"; }

# The id of velmora's visible window of that title, once it shows (20 s at
# most); nothing if it does not.
Window_named() {
    local deadline=$((SECONDS + 20)) id
    while [ $SECONDS -lt $deadline ]; do
        for id in $(xdo search --onlyvisible --class '^velmora$' 2>/dev/null); do
            [ "$(xdo getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return; }
        done
        sleep 0.05
    done
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the build did not install"; }
help_file="$prefix/$programdir/Help for Velmora.chm"
[ -f "$help_file" ] || fail "no help file beside the installed program: $help_file"

# The desktop of a user who has only the stub for compiled help. Nothing of a
# session desktop may lead xdg-open elsewhere.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
    MATE_DESKTOP_SESSION_ID XDG_SESSION_DESKTOP BROWSER
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
received=$work/received.txt
cat >"$work/stub-viewer" <<STUB
#!/bin/sh
for argument; do printf '%s\n' "\$argument"; done >>"$received"
STUB
chmod +x "$work/stub-viewer"
cat >"$XDG_DATA_HOME/applications/stub-chm-viewer.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Stub viewer of compiled help
Exec=$work/stub-viewer %f
MimeType=application/vnd.ms-htmlhelp;
NoDisplay=true
DESKTOP
printf '[Default Applications]\napplication/vnd.ms-htmlhelp=stub-chm-viewer.desktop\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"

type=$(xdg-mime query filetype "$help_file")
[ "$type" = application/vnd.ms-htmlhelp ] ||
    fail "the desktop takes the help file for \"$type\", not application/vnd.ms-htmlhelp"
opener=$(xdg-mime query default application/vnd.ms-htmlhelp)
[ "$opener" = stub-chm-viewer.desktop ] || fail "the opener of compiled help is \"$opener\""

# The X server answers before anything starts.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Started through the link, from a folder that holds a decoy of the same name.
mkdir "$work/elsewhere"
printf 'decoy' >"$work/elsewhere/Help for Velmora.chm"
(cd "$work/elsewhere" && exec env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb \
    "$prefix/$bindir/velmora" >>"$work/velmora.log" 2>&1) &
app=$!

main=$(Window_named 'Расчёт Velmora')
[ -n "$main" ] || fail "the main window did not appear"
xdo windowfocus --sync "$main"
xdo key F1

deadline=$((SECONDS + 20))
while [ ! -s "$received" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
[ -s "$received" ] || fail "F1 did not reach the viewer"
sleep 0.5 # a second call would have arrived by now
expected=$(cd "$(dirname "$help_file")" && pwd -P)/$(basename "$help_file")
if [ "$(cat "$received")" != "$expected" ]; then
    echo "expected: $expected"
    echo "received:"
    cat "$received"
    fail "the viewer was not given the installed help file, once"
fi
echo "ok   F1 opens $expected"

xdo windowfocus --sync "$main"
xdo key F6
response=$(Window_named 'Характеристики фильтра')
[ -n "$response" ] || fail "F6 did not open the response window of the installed program"
echo "ok   F6 opens the response window from $prefix/$programdir"
