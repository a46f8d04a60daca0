#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the project's own source files of one kind with the checker that
# Qt and KDE projects, and Debian, use for it, and fails on any finding:
# - clang-format: C++ sources and headers: formatted as .clang-format says
#                 (clang-format --dry-run -Werror)
# - shellcheck:   shell scripts: *.sh, and any other executable file whose
#                 first line runs sh or bash
# - pyflakes3:    Python scripts: *.py, and any other executable file whose
#                 first line runs python3
# The files are found in the source tree SOURCE_DIR, its build folders,
# version control and the package build's own folders left out. A finding
# that is meant is suppressed where it stands, with the reason beside it.
# Usage: lint.sh CHECKER SOURCE_DIR
set -euo pipefail
checker=$1
cd "$2"

files() {  # [FIND_TEST...]
    find . \( -path ./build -o -path ./.git -o -path ./.cache -o -path './obj-*' \
        -o -path ./debian/.debhelper -o -path './debian/pole-figury*' -o -path ./debian/tmp \) -prune \
        -o -type f "$@" -print | sed 's|^\./||' | LC_ALL=C sort
}
runs() {  # PATTERN: the executable files whose #! line matches it
    local file
    files -perm -u+x | while read -r file; do
        head -n 1 "$file" | grep -Eq "^#!.*$1" && echo "$file"
    done
    return 0
}

case $checker in
clang-format)
    mapfile -t sources < <(files | grep -E '\.(cpp|h)$')
    command=(clang-format --dry-run -Werror)
    ;;
shellcheck)
    mapfile -t sources < <({ files | grep -E '\.sh$'; runs '(/|env )(ba)?sh( |$)'; } |
        LC_ALL=C sort -u)
    command=(shellcheck)
    ;;
pyflakes3)
    mapfile -t sources < <({ files | grep -E '\.py$'; runs '(/|env )python3?( |$)'; } |
        LC_ALL=C sort -u)
    command=(pyflakes3)
    ;;
*)
    echo "unknown checker: $checker" >&2
    exit 2
    ;;
esac
[[ ${#sources[@]} -gt 0 ]] || { echo "FAIL: no file for $checker in $PWD"; exit 1; }
echo "$checker $("$checker" --version 2>&1 | grep -Eo '[0-9]+\.[0-9]+(\.[0-9]+)?' | head -n 1): ${#sources[@]} files"
printf '  %s\n' "${sources[@]}"
"${command[@]}" "${sources[@]}"
echo "ok: $checker finds nothing"
