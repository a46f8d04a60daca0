#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# piuparts, Debian's own installation test, on the built package: installs
# it with what it depends on into a fresh Debian (testbed.sh), removes and
# purges it, and fails on whatever it leaves behind or breaks.
# Exits 77 (skipped) when not root, or when testbed.sh could not make the
# fresh Debian (and said why).
# Usage: piuparts.sh PACKAGE_DIR TARBALL.tar.gz
set -euo pipefail
packages=$(realpath "$1")
tarball=$(realpath -m "$2")
# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/../../scripts/chroot.sh"
[[ $(id -u) -eq 0 ]] || skip no-root
[[ -f $tarball ]] || skip no-testbed "$tarball"

# TARBALL.sources: "deb URI SUITE main" lines, the release first.
mapfile -t sources <"$tarball.sources"
read -r _ archive release _ <<<"${sources[0]}"
extra=()
for line in "${sources[@]:1}"; do
    extra+=(--extra-repo="$line")
done

deb=$(ls "$packages"/pole-figury_*.deb)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "piuparts $(basename "$deb") on a fresh Debian $release"
status=0
piuparts --basetgz="$tarball" --distribution="$release" --mirror="$archive main" "${extra[@]}" \
    --log-file="$log" "$deb" >/dev/null 2>&1 || status=$?
# Its verdicts and what went wrong; the end of its log on failure.
grep -E 'PASS:|FAIL:|ERROR:|WARNING:|Installation of|Can.t test' "$log" || true
[[ $status -eq 0 ]] || tail -n 100 "$log"
[[ $status -eq 0 ]] || { echo "FAIL: piuparts exited with $status"; exit 1; }
grep -q 'PASS: All tests.' "$log" || { echo "FAIL: piuparts did not report a pass"; exit 1; }
echo "ok: piuparts passes $(basename "$deb")"
