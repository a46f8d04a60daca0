#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, and
# only when some are missing. debian/control's Build-Depends is the one list
# of them: dpkg-checkbuilddeps tells what is missing, apt-get build-dep
# installs it. With --run, only what building and running the program need:
# the list without the packages marked <!nocheck>, which only the tests,
# benchmarks and fuzzers use, and with what the package recommends.
# Usage: setup.sh [--run]
set -euo pipefail
cd "$(dirname "$0")/.."
profile=()
[[ ${1:-} == --run ]] && profile=(-P nocheck)

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=
apt_get() {
    if [[ -z $updated ]]; then
        "${as_root[@]}" apt-get update -qq
        updated=yes
    fi
    "${as_root[@]}" apt-get -y -qq --no-install-recommends "$@" >/dev/null
}

command -v dpkg-checkbuilddeps >/dev/null || apt_get install dpkg-dev
if ! unmet=$(dpkg-checkbuilddeps "${profile[@]}" 2>&1); then
    echo "Installing: $(sed -n 's/.*[Uu]nmet build dependencies: //p' <<<"$unmet")"
    apt_get build-dep "${profile[@]}" ./
fi
if [[ ${#profile[@]} -ne 0 ]]; then
    # Running also takes what the package recommends: qt6-wayland, without
    # which the program runs through Xwayland in a Wayland session.
    missing=()
    for package in $(sed -n 's/^Recommends://p' debian/control | tr ',' ' '); do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q ' installed$' || missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] || { echo "Installing: ${missing[*]}"; apt_get install "${missing[@]}"; }
    exit 0
fi

# The screen-reader test walks the window in Polish too; without the locale
# Orca would speak its role words in English.
locale -a | grep -qx pl_PL.utf8 || "${as_root[@]}" localedef -i pl_PL -c -f UTF-8 pl_PL.UTF-8
