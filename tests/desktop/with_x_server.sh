#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with an X server (Xvfb) of its own. Xvfb picks a free
# display number itself (-displayfd) and reports it once it accepts
# connections, so that servers started side by side never race for one.
# -noreset: the server would otherwise reset whenever its last client
# leaves (the accessibility bus launcher, for one, connects only briefly),
# refusing connections for a moment and dropping root window properties.
# Usage: with_x_server.sh COMMAND [ARGUMENT...]
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
display=$(head -n 1 "$work/display")
if [[ -z $display ]]; then
    echo "Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
fi
export DISPLAY=:$display
"$@"
