#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the project's .clang-tidy (the size and cognitive
# complexity of each function) over the program's own source files in a
# build's compile_commands.json (area/, window/ and app/), and over the
# headers of those folders that they include. Fails on any finding.
# Usage: clang_tidy.sh COMPILE_COMMANDS_JSON SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
commands=$(realpath "$1")
source=$(realpath "$2")

mapfile -t files < <("$here/project_sources.py" "$commands" "$source" area window app)
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no source file of area/, window/ or app/ in $commands"; exit 1; }
echo "clang-tidy $(clang-tidy --version | grep -Eo '[0-9]+\.[0-9.]+' | head -n 1), ${#files[@]} files"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# clang-tidy exits 0 on warnings, and not 0 when a file fails to compile.
status=0
printf '%s\0' "${files[@]/#/$source/}" |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy --quiet -p "$(dirname "$commands")" \
        --header-filter="^$source/(area|window|app)/" >>"$log" 2>&1 || status=$?
cat "$log"
[[ $status -eq 0 ]] || { echo "FAIL: clang-tidy exited with $status"; exit 1; }
findings=$(grep -cE ': (warning|error): ' "$log" || true)
[[ $findings -eq 0 ]] || { echo "FAIL: clang-tidy: $findings findings"; exit 1; }
echo "ok: clang-tidy finds nothing"
