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
# Fails when weston or Qt's Wayland platform plugin is missing.
# Usage: wayland_session.sh [--scale N] COMMAND [ARGUMENT...]
set -euo pipefail
scale=1
if [[ ${1-} == --scale ]]; then
    scale=$2
    shift 2
fi

for tool in weston weston-screenshooter dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# Qt's Wayland platform plugin: libqwayland.so in qtbase since Qt 6.10,
# libqwayland-generic.so in qt6-wayland before.
shopt -s nullglob
plugins=(/usr/lib/*/qt6/plugins/platforms/libqwayland{,-generic}.so)
shopt -u nullglob
[[ ${#plugins[@]} -ne 0 ]] || { echo "FAIL: Qt's Wayland platform plugin is not installed"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/own_home.sh
. "$here/own_home.sh"
export WESTON_SCALE=$scale
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
status=0
# shellcheck disable=SC2016 # the inner bash expands them, inside the session
/usr/bin/python3 "$here/end_all.py" dbus-run-session -- bash -c '
        set -euo pipefail
        . "$0/accessibility_bus.sh"
        runtime=$XDG_RUNTIME_DIR
        weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 --debug \
               --width=1024 --height=768 --scale="$WESTON_SCALE" --socket=wayland-test \
               --log="$TMPDIR/weston.log" &
        weston=$!
        trap "kill $weston $at_spi_launcher 2>/dev/null; wait $weston 2>/dev/null" EXIT
        for _ in $(seq 200); do
            [[ -S $runtime/wayland-test ]] && break
            kill -0 $weston 2>/dev/null || break
            sleep 0.05
        done
        if [[ ! -S $runtime/wayland-test ]]; then
            echo "weston did not start:" >&2
            cat "$TMPDIR/weston.log" >&2
            exit 1
        fi
        export WAYLAND_DISPLAY=wayland-test
        "$@"
    ' "$here" "$@" || status=$?
exit "$status"
