#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the package on a fresh system: makes a minimal Debian with
# mmdebstrap from the Debian archive this machine's apt uses, installs the
# package there with apt (which pulls in what it depends on, and nothing
# else is there before it), checks its files, starts the installed program
# under Xvfb and does one calculation in English and in Polish, then purges
# the package and checks that nothing of it is left (in_fresh_system.sh).
# Exits 77 (skipped) when not root or when the archive cannot be reached.
# RELEASE is the Debian release of the fresh system, by default this
# machine's own, which the package was built for.
# Usage: fresh_system.sh PACKAGE_DIR SCREENSHOT_DIR [RELEASE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=$(realpath "$1")
shots=$(realpath -m "$2")
. /etc/os-release
release=${3:-${VERSION_CODENAME:-}}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "making a Debian system with mmdebstrap needs root"

# The Debian archive and its security archive, as this machine's apt sources
# name them for its own release.
host=${VERSION_CODENAME:-}
archive=
security=
while read -r uri suite; do
    [[ $suite == "$host" ]] && archive=${uri%/}
    [[ $suite == "$host-security" ]] && security=${uri%/}
done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' | sort -u)
[[ -n $host && -n $archive && -n $release ]] || skip "no Debian archive among this machine's apt sources"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/lib/apt/apt-helper download-file "$archive/dists/$release/InRelease" "$work/InRelease" >/dev/null 2>&1 ||
    skip "the Debian archive $archive cannot be reached for $release"

sources=("deb $archive $release main" "deb $archive $release-updates main")
[[ -n $security ]] && sources+=("deb $security $release-security main")

deb=$(ls "$packages"/pole-figury_*.deb)
mkdir -p "$work/test" "$shots"
cp "$deb" "$here/in_fresh_system.sh" "$here/calculate.py" "$work/test/"
cp -r "$here/../desktop" "$work/test/desktop"

echo "fresh $release from $archive: installing $(basename "$deb")"
# The chroot is made, used and thrown away (/dev/null) within this one run:
# mmdebstrap mounts /proc, /sys and /dev for the hooks.
mmdebstrap --variant=apt --mode=root --dpkgopt=force-unsafe-io --aptopt='Acquire::Languages "none"' \
    --customize-hook="copy-in '$work/test' /tmp" \
    --customize-hook='chroot "$1" /tmp/test/in_fresh_system.sh' \
    --customize-hook="copy-out /tmp/test/shots '$work'" \
    "$release" /dev/null "${sources[@]}"

for shot in "$work"/shots/*.xwd; do
    png=$shots/$(basename "$shot" .xwd).png
    convert "xwd:$shot" "$png"
    echo "screenshot: $png"
done
