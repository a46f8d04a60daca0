#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a build folder, unpacks it into a temporary root and
# starts the program installed there in a real X window, driving it through
# the accessibility bus until "Wyjscie" ends it with exit code 0.
# Usage: test_deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/pole-figury_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    [[ $depends == *"$library"* ]] || { echo "FAIL: Depends lacks $library"; exit 1; }
done

root=$work/root
dpkg -x "$deb" "$root"
id=org.polefigury.PoleFigury
for file in usr/bin/pole-figury \
            usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/icons/hicolor/48x48/apps/$id.png; do
    [[ -f $root/$file ]] || { echo "FAIL: $file not in the package"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
"$source/tests/package/validate_metainfo.sh" "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null
echo "ok: files in place and valid"

"$source/tests/desktop/desktop_session.sh" /usr/bin/python3 "$source/tests/desktop/drive_form1.py" \
    "$root/usr/bin/pole-figury"
