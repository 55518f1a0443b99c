#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format pkg-config file
    qt6-base-dev qt6-base-dev-tools libfontconfig-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl1-mesa-dev
    libqcustomplot-dev libqcustomplot2.1-qt6
    libgtest-dev libgmock-dev
    libeigen3-dev nlohmann-json3-dev libcli11-dev
    ngspice
    fonts-liberation
    qt6-translations-l10n
    xvfb xauth xdotool x11-utils x11-xserver-utils openbox imagemagick libx11-dev libxdamage-dev libxtst-dev
    desktop-file-utils appstream dpkg-dev util-linux
    fp-utils librsvg2-bin libchm-bin xdg-utils shared-mime-info
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
