# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A Debian system in a folder of its own, entered with chroot: what it needs
# mounted, and its removal. Sourced by scripts/test_in_debian.sh and
# tests/package/autopkgtest.sh.

# Mounts /proc, the host's /dev and a /tmp of its own in the system at $1.
mount_system() {
    local root=$1
    mount -t proc proc "${root}/proc"
    mount --rbind /dev "${root}/dev"
    mount --make-rslave "${root}/dev"
    mount -t tmpfs tmpfs "${root}/tmp"
}

# Ends every process left inside the system at $1, unmounts what is mounted
# there and removes it, whatever state a run left it in.
remove_system() {
    local root=$1 process point
    for process in /proc/[0-9]*; do
        if [[ $(readlink "${process}/root" 2>/dev/null) == "${root}" ]]; then
            kill -9 "${process#/proc/}" 2>/dev/null || true
        fi
    done
    sleep 1  # let the ended processes release their files
    for point in tmp dev proc; do
        if mountpoint -q "${root}/${point}"; then
            umount -R "${root}/${point}" || umount -R --lazy "${root}/${point}"
        fi
    done
    # --one-file-system: never through something still mounted.
    rm -rf --one-file-system "${root}"
}
