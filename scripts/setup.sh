#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Three lists, each for its own reader:
# - debian/control's Build-Depends: what building the package needs, and
#   its build-time tests (<!nocheck>);
# - the Depends of debian/tests/control: the desktop tests, which
#   autopkgtest runs against the installed package and CTest against the
#   build tree;
# - scripts/developer-packages: lint, fuzzing, benchmarks, Debian's QA tools.
# With --run, only what building and running the program need:
# Build-Depends without <!nocheck>, and what the package recommends.
# Usage: setup.sh [--run]
set -euo pipefail
cd "$(dirname "$0")/.."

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

installed() {
    dpkg-query -W -f '${Status}' "$1" 2>/dev/null | grep -q ' installed$'
}

# Installs those of the named packages that are not installed yet. Of a
# choice (a|b, as a Depends field has it), the first that this release
# has, unless one is installed already.
install_missing() {
    local package missing=() choice alternative
    for package in "$@"; do
        if [[ $package == *'|'* ]]; then
            for alternative in ${package//|/ }; do
                installed "$alternative" && continue 2
            done
            if [[ -z $updated ]]; then  # what this release has, from fresh lists
                "${as_root[@]}" apt-get update -qq
                updated=yes
            fi
            choice=
            for alternative in ${package//|/ }; do
                [[ -z $choice ]] && apt-cache show "$alternative" >/dev/null 2>&1 && choice=$alternative
            done
            [[ -n $choice ]] || { echo "none of ${package//|/, } can be installed here" >&2; exit 1; }
            package=$choice
        fi
        installed "$package" || missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] || { echo "Installing: ${missing[*]}"; apt_get install "${missing[@]}"; }
}

profile=()
[[ ${1:-} == --run ]] && profile=(-P nocheck)
command -v dpkg-checkbuilddeps >/dev/null || apt_get install dpkg-dev
if ! unmet=$(dpkg-checkbuilddeps "${profile[@]}" 2>&1); then
    echo "Installing: $(sed -n 's/.*[Uu]nmet build dependencies: //p' <<<"$unmet")"
    apt_get build-dep "${profile[@]}" ./
fi
if [[ ${#profile[@]} -ne 0 ]]; then
    # Running also takes what the package recommends: qt6-wayland, without
    # which the program runs through Xwayland in a Wayland session.
    # shellcheck disable=SC2046 # one package a word
    install_missing $(sed -n 's/^Recommends://p' debian/control | tr ',' ' ')
    exit 0
fi

# The Depends fields of debian/tests/control (continuation lines
# included), less "@", the package itself; then the developer's list.
test_depends=$(awk '/^Depends:/ { on = 1; sub(/^Depends:/, ""); print; next }
                    /^[ \t]/ && on { print; next }
                    { on = 0 }' debian/tests/control | tr ',' '\n' | tr -d ' \t' | grep -vx -e '@' -e '' | sort -u)
developer=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' scripts/developer-packages)
# shellcheck disable=SC2046,SC2086 # one package a word
install_missing $(printf '%s\n' $test_depends $developer | sort -u)

# The screen-reader test walks the window in Polish too; without the locale
# Orca would speak its role words in English.
locale -a | grep -qx pl_PL.utf8 || "${as_root[@]}" localedef -i pl_PL -c -f UTF-8 pl_PL.UTF-8
