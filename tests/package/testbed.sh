#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the fresh Debian that the package is tested on: a minimal system
# (mmdebstrap's apt variant) of this machine's own release, which the
# package is built for, from the Debian archive that this machine's apt
# sources name, as a tarball. piuparts.sh and autopkgtest.sh both start
# from it. Beside it, TARBALL.sources holds the archive's lines (the
# release first), for piuparts.
# Exits 77 (skipped) with the reason when not root, when this machine's apt
# sources name no Debian archive, or when the archive cannot be reached.
# Usage: testbed.sh TARBALL.tar.gz
set -euo pipefail
tarball=$(realpath -m "$1")
skip() {
    echo "SKIPPED: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "making a Debian system with mmdebstrap needs root"

# The Debian archive and its security archive, as this machine's apt sources
# name them for its own release.
release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
archive=
security=
# shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
while read -r uri suite; do
    [[ $suite == "$release" ]] && archive=${uri%/}
    [[ $suite == "$release-security" ]] && security=${uri%/}
done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' | sort -u)
[[ -n $release && -n $archive ]] || skip "no Debian archive among this machine's apt sources"
mkdir -p "$(dirname "$tarball")"
/usr/lib/apt/apt-helper download-file "$archive/dists/$release/InRelease" "$tarball.InRelease" >/dev/null 2>&1 ||
    skip "the Debian archive $archive cannot be reached for $release"
rm -f "$tarball.InRelease"

sources=("deb $archive $release main" "deb $archive $release-updates main")
[[ -n $security ]] && sources+=("deb $security $release-security main")
printf '%s\n' "${sources[@]}" >"$tarball.sources"
echo "fresh Debian $release from $archive"
# dpkg in the testbed does not wait for each file to reach the disk
# (force-unsafe-io, which stays in the testbed's dpkg configuration), as in
# the testbeds that autopkgtest's own setup-testbed prepares: the system is
# thrown away, and the tests spend most of their time installing.
mmdebstrap --quiet --variant=apt --mode=root --aptopt='Acquire::Languages "none"' --dpkgopt=force-unsafe-io \
    "$release" "$tarball" "${sources[@]}"
echo "ok: $(basename "$tarball"), $(du -h "$tarball" | cut -f1)"
