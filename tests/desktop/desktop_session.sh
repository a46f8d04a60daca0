#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a desktop session of its own: a home of its own
# (own_home.sh), an X server (Xvfb), a D-Bus session bus and the
# accessibility bus (AT-SPI), all ended with it, and with them every
# process that the command left running (end_all.py).
# Usage: desktop_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/own_home.sh
. "$here/own_home.sh"
status=0
# shellcheck disable=SC2016 # the inner bash expands them, inside the session
/usr/bin/python3 "$here/end_all.py" "$here/with_x_server.sh" dbus-run-session -- bash -c '
        . "$0/accessibility_bus.sh"
        "$@"
    ' "$here" "$@" || status=$?
exit "$status"
