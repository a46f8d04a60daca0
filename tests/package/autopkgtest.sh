#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's own installed-package tests (debian/tests) as Debian's
# CI runs them: autopkgtest on the built .changes, against a fresh Debian
# (testbed.sh) unpacked for this run alone and removed after it.
# The testbed is entered with autopkgtest-virt-chroot, which works wherever
# root can chroot, the fresh Debian 13 of scripts/test_in_debian.sh
# included; virt-unshare cannot run there (the kernel refuses a user
# namespace to a chrooted process) and wants root's ranges in /etc/subuid
# and /etc/subgid, and virt-schroot wants a configuration under
# /etc/schroot. What schroot would mount, this script mounts: /proc, /dev
# and a /tmp of the testbed's own. The testbed installs each test's
# Depends from this machine's package cache where it can (the desktop tests
# need some 500 MB of packages).
# Exits 77 (skipped) when not root, or when testbed.sh could not make the
# fresh Debian (and said why); fails unless every test ran and passed.
# Usage: autopkgtest.sh PACKAGE_DIR TARBALL.tar.gz OUTPUT_DIR
set -euo pipefail
# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/../../scripts/chroot.sh"
packages=$(realpath "$1")
output=$(realpath -m "$3")
unpack_testbed "$(realpath -m "$2")" testbed

changes=$(ls "$packages"/pole-figury_*.changes)
rm -rf "$output"
status=0
# The testbed is a throwaway system whose mounts are private to it
# (mount_system): what desktop-gnome starts and mounts (a system bus, /run
# and /sys in a namespace of its own) stays in it, as in a container. The
# chroot backend cannot say so itself, so the test would be skipped.
autopkgtest --apt-upgrade --ignore-restrictions=isolation-container --output-dir="$output" "$changes" \
    -- chroot "$root" || status=$?
echo "autopkgtest: $(tr '\n' ';' <"$output/summary" 2>/dev/null)"
case $status in
0) echo "ok: every test in debian/tests passes on a fresh Debian" ;;
8) echo "FAIL: autopkgtest ran no test" ;;
*) echo "FAIL: autopkgtest exited with $status (2: a test was skipped, 4: a test failed, 12 and above: the testbed failed)" ;;
esac
exit $((status != 0))
