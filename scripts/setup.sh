#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkgconf
    qt6-base-dev libgl-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-dev
    fonts-dejavu-core
    xvfb xauth dbus at-spi2-core python3-pyatspi xdotool x11-utils imagemagick
    desktop-file-utils appstream dpkg-dev file
    weston
    qt6-wayland
    openbox
    qt6ct
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
