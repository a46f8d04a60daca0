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

# Installs what is missing of the named packages, one a word, and of the
# relations given with -r, one an argument: a choice or a version
# ("libqt6waylandclient6 (>= 6.10) | qt6-wayland", as a Depends field has
# it), which apt itself satisfies with what this release has, unless it
# is satisfied already.
install_missing() {
    local package missing=() relations=()
    local -A seen=()
    while [[ $# -gt 0 ]]; do
        if [[ $1 == -r ]]; then
            relations+=("$2")
            shift 2
            continue
        fi
        [[ -n ${seen[$1]:-} ]] || installed "$1" || missing+=("$1")
        seen[$1]=yes
        shift
    done
    [[ ${#missing[@]} -eq 0 ]] || { echo "Installing: ${missing[*]}"; apt_get install "${missing[@]}"; }
    for package in "${relations[@]}"; do
        # Satisfied by what is installed: no need for package lists.
        dpkg-checkbuilddeps -d "$package" -c '' debian/control 2>/dev/null && continue
        if [[ -z $updated ]]; then  # what this release has, from fresh lists
            "${as_root[@]}" apt-get update -qq
            updated=yes
        fi
        echo "Installing: $package"
        "${as_root[@]}" apt-get satisfy -y -qq --no-install-recommends "$package" >/dev/null
    done
}

# The relations of a field's text (continuation lines joined), one a line:
# a plain package name, or -r and the relation on the next line.
relations_of() {
    tr ',' '\n' | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' -e '/^@$/d' | sort -u |
        while IFS= read -r relation; do
            if [[ $relation == *[' |(']* ]]; then printf -- '-r\n%s\n' "$relation"; else printf '%s\n' "$relation"; fi
        done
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
    mapfile -t recommended < <(sed -n 's/^Recommends://p' debian/control | relations_of)
    install_missing "${recommended[@]}"
    exit 0
fi

# The Depends fields of debian/tests/control (continuation lines
# included), less "@", the package itself; then the developer's list.
mapfile -t test_depends < <(awk '/^Depends:/ { on = 1; sub(/^Depends:/, ""); print; next }
                                 /^[ \t]/ && on { print; next }
                                 { on = 0 }' debian/tests/control | relations_of)
mapfile -t developer < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*$//' scripts/developer-packages)
install_missing "${test_depends[@]}" "${developer[@]}"

# The screen-reader test walks the window in Polish too; without the locale
# Orca would speak its role words in English.
locale -a | grep -qx pl_PL.utf8 || "${as_root[@]}" localedef -i pl_PL -c -f UTF-8 pl_PL.UTF-8
