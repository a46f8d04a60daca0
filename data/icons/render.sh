#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes from the SVG (needs rsvg-convert, Debian
# package librsvg2-bin). The PNGs are kept in the repository so that the
# build needs no SVG renderer and the window icon needs no SVG plugin.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" org.polefigury.PoleFigury.svg -o "${size}x${size}/org.polefigury.PoleFigury.png"
done
