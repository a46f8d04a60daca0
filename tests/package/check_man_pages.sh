#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks manual pages as man formats them: without a warning, and showing
# the program's name. Run by the suite on the pages in data/man and by the
# installed-package test (debian/tests/installed-files) on the installed,
# compressed ones.
# Usage: check_man_pages.sh PAGE...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 PAGE..." >&2; exit 2; }
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || { echo "FAIL: $page: $warnings"; exit 1; }
    LC_ALL=C.UTF-8 man -l "$page" | grep -q pole-figury || { echo "FAIL: $page does not show"; exit 1; }
    echo "ok: man -l $page, without a warning"
done
