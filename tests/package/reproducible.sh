#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package twice, from two copies of the source in two different
# folders, under a different umask, time zone and locale, and checks that
# the .deb files are byte-identical (Debian's reproducible-builds
# criterion). diffoscope, where installed, shows what differs.
# With REFERENCE_DIR (the results of an earlier scripts/build-package.sh,
# built as the first build below is), that build stands for the first one.
# Usage: reproducible.sh OUTPUT_DIR [REFERENCE_DIR]
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
output=$(realpath -m "$1")
reference=${2:+$(realpath "$2")}

build() {  # FOLDER UMASK TZ LOCALE [DPKG_BUILDPACKAGE_ARGUMENT...]
    local folder=$1 mask=$2 zone=$3 locale=$4
    shift 4
    echo "build in $folder: umask $mask, TZ=$zone, LC_ALL=$locale $*"
    (umask "$mask" && TZ=$zone LC_ALL=$locale "$source/scripts/build-package.sh" "$folder" -b "$@") \
        >"$folder.log" 2>&1 || { tail -n 50 "$folder.log"; echo "FAIL: the build in $folder failed"; exit 1; }
}

mkdir -p "$output"
first=$reference
if [[ -z $first ]]; then
    first=$output/first
    build "$first" 0022 UTC C.UTF-8
fi
# The second build: another folder of another depth and name length,
# group-writable files, a time zone far from UTC, and a locale without
# UTF-8. Its tests are left out (nocheck): they do not go into the package.
second=$output/second-build/in/another/place
mkdir -p "$(dirname "$second")"
DEB_BUILD_OPTIONS=nocheck build "$second" 0002 Pacific/Kiritimati POSIX -Pnocheck

status=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    if cmp "$deb" "$second/$name"; then
        echo "ok: $name is byte-identical ($(sha256sum <"$deb" | cut -c1-16))"
    else
        status=1
        echo "FAIL: $name differs between the two builds"
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$deb" "$second/$name" | head -n 200 || true
        fi
    fi
done
exit "$status"
