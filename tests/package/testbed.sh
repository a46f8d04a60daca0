#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the fresh Debian that the package is tested on: a minimal system of
# this machine's own release, which the package is built for, from the
# Debian archive that this machine's apt sources name (scripts/chroot.sh),
# as a tarball. piuparts.sh and autopkgtest.sh both start from it. Beside
# it, TARBALL.sources holds the archive's lines (the release first), for
# piuparts.
# Exits 77 (skipped) with the reason when not root, when this machine's apt
# sources name no Debian archive, or when the archive cannot be reached.
# Usage: testbed.sh TARBALL.tar.gz
set -euo pipefail
# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/../../scripts/chroot.sh"
tarball=$(realpath -m "$1")
[[ $(id -u) -eq 0 ]] || skip no-root
release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[[ -n $release ]] || { echo "FAIL: this machine's release has no code name in /etc/os-release"; exit 1; }
find_debian_sources "$release"

mkdir -p "$(dirname "$tarball")"
printf '%s\n' "${debian_sources[@]}" >"$tarball.sources"
make_debian "$release" "$tarball"
echo "ok: $(basename "$tarball"), $(du -h "$tarball" | cut -f1)"
