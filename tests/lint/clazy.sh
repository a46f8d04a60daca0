#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clazy, the Qt-aware checks KDE's projects run, at levels 1 and 2 over
# every source file of the project in a build's compile_commands.json (the
# files that build generates, such as moc's, left out), and over the
# project's headers they include. The checks listed in clazy-disabled-checks
# are turned off in the folders named there, each for the reason given
# there. Fails on any finding.
# Usage: clazy.sh COMPILE_COMMANDS_JSON SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
commands=$(realpath "$1")
source=$(realpath "$2")

mapfile -t files < <("$here/project_sources.py" "$commands" "$source")
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no source file of the project in $commands"; exit 1; }
echo "clazy $(clazy-standalone --version | sed -n 's/^clazy version //p'), ${#files[@]} files"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One pass a top folder, each with its own checks, over its source files
# and the headers of that folder that they include.
# clazy-standalone exits 0 on warnings, and not 0 when a file fails to compile.
status=0
for folder in $(printf '%s\n' "${files[@]%%/*}" | sort -u); do
    checks=level1,level2
    while read -r check where; do
        [[ ,$where, == *,$folder,* ]] && checks+=,no-$check
    done < <(grep -Ev '^(#|$)' "$here/clazy-disabled-checks")
    echo "$folder/: -checks=$checks"
    printf '%s\0' "${files[@]/#/$source/}" | grep -z "^$source/$folder/" |
        xargs -0 -n 4 -P "$(nproc)" clazy-standalone -p "$commands" -checks="$checks" \
            -header-filter="^$source/$folder/" >>"$log" 2>&1 || status=$?
done
cat "$log"
[[ $status -eq 0 ]] || { echo "FAIL: clazy-standalone exited with $status"; exit 1; }
findings=$(grep -cE ': (warning|error): ' "$log" || true)
[[ $findings -eq 0 ]] || { echo "FAIL: clazy: $findings findings"; exit 1; }
echo "ok: clazy finds nothing"
