#!/usr/bin/env bash
# Starts an X server, a D-Bus session and the accessibility bus, then drives
# the program through AT-SPI. Usage: run_accessibility_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        trap "kill $launcher 2>/dev/null" EXIT
        sleep 0.5
        /usr/bin/python3 "$1/drive_form1.py" "$2"
    ' bash "$here" "$program"
