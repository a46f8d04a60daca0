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
fail() {
    echo "FAIL: $*"
    exit 1
}

# shellcheck source=scripts/chroot.sh
. "$here/../../scripts/chroot.sh"
compgen -G "$packages/pole-figury_*.deb" >/dev/null || skip no-package "$packages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$(ls "$packages"/pole-figury_*.deb)" "$work"

# Lintian of Debian 13 validates the AppStream metainfo with AppStream 1.0,
# which fails a metainfo without a homepage (url-homepage-missing): the
# program has none. That one finding is let through, once the same
# validation shows that nothing else fails.
suppress=()
tag=appstream-metadata-validation-failed
if grep -qx "$tag" <<<"$(lintian-explain-tags --list-tags)"; then
    appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$work" ||
        fail "the installed AppStream metadata does not validate"
    echo "ok: AppStream metadata valid apart from the missing homepage; lintian's $tag is not shown"
    suppress=(--suppress-tags "$tag")
fi

changes=$(ls "$packages"/pole-figury_*.changes)
echo "lintian $(basename "$changes"):"
lintian --info --display-info --pedantic "${suppress[@]}" --fail-on error,warning "$changes"
echo "ok: lintian finds no error and no warning"

"$here/check_hardening.sh" "$work/usr/bin/pole-figury" "$(ls "$packages"/pole-figury-*/obj-*/compile_commands.json)"
