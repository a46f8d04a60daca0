#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command as a new user would, in a fresh Debian
# RELEASE made with mmdebstrap (apt and git, nothing else), on a clean clone
# of this checkout's committed state. /proc, /dev and a tmpfs on /tmp are
# mounted inside; whatever happens, every process left inside is ended,
# everything is unmounted and the system is removed.
# Usage: scripts/test_in_debian.sh RELEASE     (trixie, bookworm, ...)
# Exits with the status of the run inside, or 77 with the reason when it
# cannot run here (not root, no Debian archive among this machine's apt
# sources, or the archive cannot be reached).
set -euo pipefail
# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/chroot.sh"
release=${1:?usage: $0 RELEASE}
skip() {
    echo "SKIPPED: fresh Debian ${release}: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "making a Debian system and entering it needs root"
[[ -z ${POLE_FIGURY_FRESH_DEBIAN:-} ]] || skip "already running inside a fresh Debian made by this script"
source=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

# The Debian archive this machine's apt uses: the fresh system comes from
# the same place as this one.
# shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
mirror=$(apt-get indextargets --format '$(REPO_URI) $(LABEL)' 'Created-By: Packages' 2>/dev/null |
    awk '$2 == "Debian" { print $1; exit }')
[[ -n ${mirror} ]] || skip "no Debian archive among this machine's apt sources"

root=$(mktemp -d /var/tmp/pole-figury-debian-"${release}".XXXXXX)
trap 'remove_system "${root}"' EXIT
trap 'exit 130' INT TERM

chmod 755 "${root}"
if ! /usr/lib/apt/apt-helper download-file "${mirror}dists/${release}/InRelease" "${root}/InRelease" \
    >/dev/null 2>&1; then
    skip "the archive ${mirror} cannot be reached or has no ${release}"
fi
rm "${root}/InRelease"

if ! command -v mmdebstrap >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

start=${SECONDS}
echo "== fresh Debian ${release} from ${mirror}"
mmdebstrap --quiet --variant=apt --include=git "${release}" "${root}" "${mirror}"
git clone --quiet --no-local "${source}" "${root}/root/pole-figury"
mount_system "${root}"

echo "== ./test.sh in fresh Debian ${release}"
status=0
chroot "${root}" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    CI="${CI:-}" POLE_FIGURY_FRESH_DEBIAN="${release}" POLE_FIGURY_PRESETS="${POLE_FIGURY_PRESETS:-}" \
    /bin/bash -c 'cd /root/pole-figury && ./test.sh' </dev/null || status=$?
echo "== fresh Debian ${release}: ./test.sh exited with ${status} after $((SECONDS - start)) s"
exit "${status}"
