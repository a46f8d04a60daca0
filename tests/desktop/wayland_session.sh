#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a Wayland desktop session of its own: weston on its
# headless backend (drawn by the CPU, so that it can be photographed, and
# with --debug, so that weston-screenshooter may take the photographs), a
# D-Bus session bus and the accessibility bus, all ended with it, and with
# them every process that the command left running (end_all.py). No X
# display is reachable inside.
# The command sees WAYLAND_DISPLAY, and WESTON_SCALE (the output's scale).
# Exits 77 (skipped) when weston or Qt's Wayland platform plugin is missing.
# Usage: wayland_session.sh [--scale N] COMMAND [ARGUMENT...]
set -euo pipefail
scale=1
if [[ ${1-} == --scale ]]; then
    scale=$2
    shift 2
fi

for tool in weston weston-screenshooter dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
# Qt's Wayland platform plugin: libqwayland.so in qtbase since Qt 6.10,
# libqwayland-generic.so in qt6-wayland before.
shopt -s nullglob
plugins=(/usr/lib/*/qt6/plugins/platforms/libqwayland{,-generic}.so)
shopt -u nullglob
[[ ${#plugins[@]} -ne 0 ]] || { echo "SKIPPED: Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
export WESTON_SCALE=$scale
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
# shellcheck disable=SC2016 # the inner bash expands them, inside the session
exec /usr/bin/python3 "$(dirname "$0")/end_all.py" dbus-run-session -- bash -c '
        set -euo pipefail
        work=$XDG_RUNTIME_DIR
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 --debug \
               --width=1024 --height=768 --scale="$WESTON_SCALE" --socket=wayland-test \
               --log="$work/weston.log" &
        weston=$!
        trap "kill $weston $launcher 2>/dev/null; wait $weston 2>/dev/null; rm -rf \"$work\"" EXIT
        for _ in $(seq 200); do
            [[ -S $work/wayland-test ]] && break
            kill -0 $weston 2>/dev/null || break
            sleep 0.05
        done
        if [[ ! -S $work/wayland-test ]]; then
            echo "weston did not start:" >&2
            cat "$work/weston.log" >&2
            exit 1
        fi
        export WAYLAND_DISPLAY=wayland-test
        sleep 0.5  # the shell client draws the background and the panel
        "$@"
    ' bash "$@"
