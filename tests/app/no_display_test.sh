#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where it can reach no window system and checks that it
# says so in exactly the expected line on standard error and exits with
# status 1: no abort, no core file, none of the toolkit's advice to reinstall.
# Usage: no_display_test.sh PROGRAM EXPECTED_LINE [VARIABLE=VALUE...]
set -uo pipefail
program=$1
expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
ulimit -c 0
cd "$work" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work" "$@" \
    timeout 60 "$program" >/dev/null 2>"$work/stderr"
status=$?
stderr=$(cat "$work/stderr")
failed=0
if [[ $status -ne 1 ]]; then
    echo "exit status $status, expected 1$( ((status > 128)) && echo " (signal $((status - 128)))")"
    failed=1
fi
if [[ $stderr != "$expected" ]]; then
    echo "standard error is not the one expected line"
    failed=1
fi
echo "expected: $expected"
echo "standard error:"
cat "$work/stderr"
exit $failed
