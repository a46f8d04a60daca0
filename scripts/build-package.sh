#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds it (dpkg-buildpackage and
# debhelper, with Debian's build flags), from a copy of the source made in
# OUTPUT_DIR: dpkg-buildpackage writes its results beside the source tree,
# so they land in OUTPUT_DIR and nothing is written outside it.
# Results in OUTPUT_DIR: pole-figury_VERSION_ARCH.deb, its -dbgsym package,
# the source package (.dsc, .tar.xz), .buildinfo and .changes. Further
# arguments go to dpkg-buildpackage (-b: the binary packages only).
# Usage: build-package.sh [OUTPUT_DIR [DPKG_BUILDPACKAGE_ARGUMENT...]]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$source/build/package}")
shift || true

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$output/pole-figury-$version
rm -rf "$tree"
rm -f "$output"/pole-figury*_"$version"[._]*
mkdir -p "$tree"
# The checkout without its build folders and version control.
tar -C "$source" --exclude=./build --exclude=./.git --exclude=./.cache --exclude=./compile_commands.json \
    -c . | tar -C "$tree" -x

cd "$tree"
jobs=$(nproc)
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs"
dpkg-buildpackage -us -uc "$@"
