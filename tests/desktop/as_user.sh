#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a desktop test in a desktop session of an ordinary user, as people
# use input methods: Mozc's server refuses to start as root. As root, the
# session runs as the user nobody, with a home of its own, and the program
# and these tests are copied where that user can read them (the build tree
# may lie in a folder only root may enter). As any other user the test
# runs as it is.
# Usage: as_user.sh TEST_SCRIPT PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$1 program=$2
shift 2
if [[ $(id -u) -ne 0 ]]; then
    exec "$here/desktop_session.sh" /usr/bin/python3 "$script" "$program" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests=$work/source/tests/desktop
mkdir -p "$tests" "$work/source/window" "$work/home"
cp "$here"/*.py "$here"/*.sh "$tests/"
cp "$here/../absences" "$work/source/tests/"
cp "$here/../../window/layout_table.h" "$work/source/window/"  # the controls' places, read by atspi_check.py
cp "$program" "$work/program"
chmod 755 "$work"
chown nobody:nogroup "$work/home"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 \
    "$tests/desktop_session.sh" /usr/bin/python3 "$tests/$(basename "$script")" "$work/program" "$@" ||
    status=$?
exit "$status"
