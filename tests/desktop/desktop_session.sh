#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a desktop session of its own: an X server (Xvfb), a
# D-Bus session bus and the accessibility bus (AT-SPI), all ended with it,
# and with them every process that the command left running (end_all.py).
# Usage: desktop_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# shellcheck disable=SC2016 # the inner bash expands them, inside the session
exec /usr/bin/python3 "$here/end_all.py" "$here/with_x_server.sh" dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        trap "kill $launcher 2>/dev/null" EXIT
        sleep 0.5
        "$@"
    ' bash "$@"
