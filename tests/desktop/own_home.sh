# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A home of the session's own, as KDE's GUI-test runner gives each test:
# HOME, the XDG folders, the runtime folder and TMPDIR, all inside one
# temporary folder that is removed when the sourcing script exits. Nothing
# of the session reaches the caller's home, /run/user or /tmp beside it.
# Sourced by desktop_session.sh and wayland_session.sh, which must not exec
# afterwards, so that their EXIT trap runs.
session_top=$(mktemp -d "${TMPDIR:-/tmp}/pole-figury-session.XXXXXX")
trap 'rm -rf "${session_top}"' EXIT
mkdir -m 700 "${session_top}"/{home,config,data,cache,state,runtime,tmp}
export HOME=${session_top}/home XDG_CONFIG_HOME=${session_top}/config XDG_DATA_HOME=${session_top}/data \
    XDG_CACHE_HOME=${session_top}/cache XDG_STATE_HOME=${session_top}/state \
    XDG_RUNTIME_DIR=${session_top}/runtime TMPDIR=${session_top}/tmp
