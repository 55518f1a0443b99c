#!/usr/bin/env bash
# Takes the README's pictures of the window "Характеристики фильтра" for
# circuits 1, 5 and 6, at one and two times the size, and of the documented
# example project (docs/project-format.md) opened in it, from the program in
# build/ (scripts/build.sh first). Runs on a virtual X server of its own with
# openbox, keys pressed as a user would; the pictures go to docs/.
# Usage: scripts/docs-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${VELMORA_SCREENSHOTS_INNER:-}" ]; then
    VELMORA_SCREENSHOTS_INNER=1 VELMORA_XVFB_SCREEN=1600x1200x24 \
        exec bash tests/e2e/with_xvfb.sh bash "$0"
fi
velmora=$PWD/build/app/velmora
docs=$PWD/docs
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
xdo() { LC_ALL=C.UTF-8 xdotool "$@"; }
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
xmodmap -e "keycode 254 = Cyrillic_ie Cyrillic_IE" # Alt+Е: "Открыть про&ект..."

# The window's id once it has appeared with this title.
window_titled() {
    local id
    for _ in $(seq 200); do
        for id in $(xdo search --onlyvisible --class '^velmora$' 2>/dev/null); do
            [ "$(xdo getwindowname "$id")" = "$1" ] && { echo "$id"; return; }
        done
        sleep 0.05
    done
    return 1
}

# keys... : typed into the main window before F6.
shoot() { # scale picture keys...
    local scale=$1 picture=$2
    shift 2
    rm -rf "$XDG_CONFIG_HOME"
    (cd "$work" && exec env LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb \
        QT_SCALE_FACTOR="$scale" "$velmora" >/dev/null 2>&1) &
    local app=$! main
    main=$(window_titled 'Расчёт Velmora')
    xdo windowactivate --sync "$main"
    for key in "$@"; do
        case $key in
        type:*) xdo type --delay 20 "${key#type:}" ;;
        answer) window_titled 'Внимание!' >/dev/null && sleep 0.3 && xdo key Return ;;
        *) xdo key "$key" ;;
        esac
        sleep 0.3
    done
    xdo key F6
    local response
    response=$(window_titled 'Характеристики фильтра')
    sleep 1
    if [ -n "${project:-}" ]; then
        xdo windowactivate --sync "$response"
        xdo key alt+Cyrillic_ie
        window_titled 'Открытие проекта' >/dev/null
        sleep 0.5
        xdo type --delay 10 "$project"
        xdo key Return
        sleep 1
        if window_titled 'Внимание!' >/dev/null 2>&1; then xdo key Return; fi
    fi
    sleep 2
    import -window "$response" "$docs/$picture"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

for scale in 1 2; do
    suffix=$([ "$scale" = 2 ] && echo @2x || true)
    shoot "$scale" "response_circuit1$suffix.png" type:8 Tab type:1000 ctrl+a
    shoot "$scale" "response_circuit5$suffix.png" type:8 Tab type:2500 ctrl+e
    shoot "$scale" "response_circuit6$suffix.png" F5 answer ctrl+f
done
cp tests/project/fixtures/project_v3.json "$work/example.velmora"
project=$work/example.velmora shoot 1 filter_response.png F5 answer ctrl+f
