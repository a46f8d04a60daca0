#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package a second time and checks that the .deb files are
# byte-identical to the first build's (Debian's reproducible-builds
# criterion). The first build is REFERENCE_DIR (package_build's: a build
# daemon's build with the tests, in a fresh Debian). The second is made in
# another fresh Debian, with the nocheck profile and only the
# Build-Depends it leaves, in another folder, under another umask, time
# zone and locale (tests/package/buildd.sh). diffoscope, where installed,
# shows what differs.
# Exits 77 (skipped) when the second build cannot be made here (see
# buildd.sh).
# Usage: reproducible.sh OUTPUT_DIR REFERENCE_DIR TARBALL.tar.gz
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$(realpath -m "${1:?usage: $0 OUTPUT_DIR REFERENCE_DIR TARBALL.tar.gz}")
first=$(realpath "${2:?usage: $0 OUTPUT_DIR REFERENCE_DIR TARBALL.tar.gz}")
tarball=${3:?usage: $0 OUTPUT_DIR REFERENCE_DIR TARBALL.tar.gz}

second=$output/second
echo "second build: umask 0002, TZ=Pacific/Kiritimati, LC_ALL=POSIX, nocheck, in another folder"
status=0
BUILD_UMASK=0002 TZ=Pacific/Kiritimati LC_ALL=POSIX BUILD_FOLDER=/root/second-build/in/another/place \
    "$here/buildd.sh" nocheck "$tarball" "$second" || status=$?
[[ $status -eq 0 ]] || exit "$status"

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
