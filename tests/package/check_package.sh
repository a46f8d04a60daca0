#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The packager's own checks on a full build (scripts/build-package.sh):
# lintian on the source and binary packages, with no error and no warning
# (informational and pedantic tags are shown), and the hardening of the
# packaged program.
# Usage: check_package.sh PACKAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=$(realpath "$1")

changes=$(ls "$packages"/pole-figury_*.changes)
echo "lintian $(basename "$changes"):"
lintian --info --display-info --pedantic --fail-on error,warning "$changes"
echo "ok: lintian finds no error and no warning"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$(ls "$packages"/pole-figury_*.deb)" "$work"
"$here/check_hardening.sh" "$work/usr/bin/pole-figury" "$(ls "$packages"/pole-figury-*/obj-*/compile_commands.json)"
