# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Starts the accessibility bus (AT-SPI) in the session bus of the sourcing
# script and waits until it answers; ends it when the script exits. Fails
# with the launcher's words when it does not answer. Its address is left
# for each client to ask the session bus for (with AT_SPI_BUS_ADDRESS set,
# Qt 6.4's bridge never shows the program on it).
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"${TMPDIR:-/tmp}/at-spi-bus-launcher.log" &
at_spi_launcher=$!
trap 'kill "${at_spi_launcher}" 2>/dev/null' EXIT
for _ in $(seq 200); do
    if dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        answered=yes
        break
    fi
    kill -0 "${at_spi_launcher}" 2>/dev/null || break
    sleep 0.05
done
if [[ -z ${answered:-} ]]; then
    echo "FAIL: the accessibility bus did not answer:" >&2
    cat "${TMPDIR:-/tmp}/at-spi-bus-launcher.log" >&2
    exit 1
fi
