#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command as a new user would, in a fresh Debian
# RELEASE made with mmdebstrap (apt and git, nothing else), on a clean clone
# of this checkout's committed state. /proc, /dev and a tmpfs on /tmp are
# mounted inside; whatever happens, every process left inside is ended,
# everything is unmounted and the system is removed.
# Usage: scripts/test_in_debian.sh RELEASE     (trixie, bookworm, ...)
# In two steps, so that a caller can make the system and install what the
# tests need while other work goes on (CI does, beside Debian 12's run):
#   scripts/test_in_debian.sh prepare RELEASE FOLDER
#       makes the system in FOLDER (empty or missing) and runs
#       scripts/setup.sh there; removes it on failure only.
#   scripts/test_in_debian.sh run RELEASE FOLDER
#       runs ./test.sh in the system that prepare made, then removes it.
# CTest's log, autopkgtest's output (its screenshots among the artifacts)
# and the build's screenshots are kept in
# build/fresh-debian-RELEASE/ of this checkout.
# Exits with the status of the run inside, or 77 with the reason when it
# cannot run here (not root, no Debian archive among this machine's apt
# sources, or the archive cannot be reached).
set -euo pipefail
# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/chroot.sh"
usage="usage: $0 RELEASE, or $0 prepare|run RELEASE FOLDER"
step=all
if [[ ${1:-} == prepare || ${1:-} == run ]]; then
    step=$1
    shift
    root=$(realpath -m "${2:?${usage}}")
fi
release=${1:?${usage}}
[[ $(id -u) -eq 0 ]] || skip no-root "fresh Debian ${release}"
[[ -z ${POLE_FIGURY_FRESH_DEBIAN:-} ]] || skip nested-fresh-debian "fresh Debian ${release}"
source=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
trap 'exit 130' INT TERM

# Runs a command in the system as a new user would, with a clean
# environment.
inside() {
    chroot "${root}" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        CI="${CI:-}" POLE_FIGURY_FRESH_DEBIAN="${release}" POLE_FIGURY_PRESETS="${POLE_FIGURY_PRESETS:-}" \
        POLE_FIGURY_SKIP_LABELS="${POLE_FIGURY_SKIP_LABELS:-}" \
        /bin/bash -c "cd /root/pole-figury && $1" </dev/null
}

prepare() {
    find_debian_sources "${release}"
    [[ -n ${root:-} ]] || root=$(mktemp -d /var/tmp/pole-figury-debian-"${release}".XXXXXX)
    mkdir -p "${root}"
    trap 'remove_system "${root}"' EXIT
    chmod 755 "${root}"
    start=${SECONDS}
    echo "== fresh Debian ${release}"
    make_debian "${release}" "${root}" --include=git
    git clone --quiet --no-local "${source}" "${root}/root/pole-figury"
    mount_system "${root}"
    echo "== scripts/setup.sh in fresh Debian ${release}"
    inside scripts/setup.sh
    echo "== fresh Debian ${release}: made and set up in $((SECONDS - start)) s"
}

run() {
    [[ -d ${root}/root/pole-figury ]] || { echo "FAIL: fresh Debian ${release}: nothing prepared in ${root}"; exit 1; }
    trap 'remove_system "${root}"' EXIT
    start=${SECONDS}
    echo "== ./test.sh in fresh Debian ${release}"
    status=0
    inside ./test.sh || status=$?
    echo "== fresh Debian ${release}: ./test.sh exited with ${status} after $((SECONDS - start)) s"
    # What the run leaves to look at, kept beside this checkout's own
    # builds: CTest's log, autopkgtest's log and the screenshots.
    kept=${source}/build/fresh-debian-${release}
    rm -rf "${kept}"
    mkdir -p "${kept}"
    for path in Testing/Temporary/LastTest.log autopkgtest screenshots; do
        if [[ -e ${root}/root/pole-figury/build/default/${path} ]]; then
            cp -a "${root}/root/pole-figury/build/default/${path}" "${kept}/" || echo "could not keep ${path}"
        fi
    done
    echo "== its logs and screenshots: build/fresh-debian-${release}/"
    exit "${status}"
}

case ${step} in
prepare)
    prepare
    trap - EXIT  # kept for the run step
    ;;
run) run ;;
all)
    prepare
    run
    ;;
esac
