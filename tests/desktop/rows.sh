# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the desktop tests of debian/tests share. Each of them is a list of
# rows, one command each, and serves two callers: autopkgtest, which runs
# every row against the installed /usr/bin/pole-figury, and CTest, which
# runs one row a test against the program it built (tests/CMakeLists.txt
# reads the rows with --list). Every row runs, whatever the others did,
# and reports on its own.
#
# The caller's environment:
#   POLE_FIGURY              the program (/usr/bin/pole-figury when unset)
#   POLE_FIGURY_SCREENSHOTS  where screenshots go (under autopkgtest's
#                            artifacts, or a temporary folder removed at
#                            the end, when unset)
# The script's arguments name the rows to run; none, all of them. With
# --list, it prints each row's name and tier (its CTest label), runs none.
# A script sets tier before its rows.
# Exits 1 when a row failed, 77 when every row that ran was skipped (for
# an absence that tests/absences names), else 0.

# The script is run from the top of the source tree, as autopkgtest does.
cd "$(dirname "${BASH_SOURCE[0]}")/../.." || exit 1
# shellcheck disable=SC2034 # used by the scripts that source this file
program=${POLE_FIGURY:-/usr/bin/pole-figury}
# shellcheck disable=SC2034 # used by the scripts that source this file
# The temporary folders of the script, removed when it exits.
temporaries=()
trap 'rm -rf "${temporaries[@]}"' EXIT
if [[ -n ${POLE_FIGURY_SCREENSHOTS:-} || -n ${AUTOPKGTEST_ARTIFACTS:-} ]]; then
    shots=${POLE_FIGURY_SCREENSHOTS:-${AUTOPKGTEST_ARTIFACTS}/screenshots}
else  # nowhere named to keep them: a folder removed at the end
    shots=$(mktemp -d)
    temporaries+=("${shots}")
fi
mkdir -p "${shots}"
listing=
if [[ ${1:-} == --list ]]; then
    listing=yes
    shift
fi
wanted=("$@")
tier=
rows_failed=()
rows_skipped=()
rows_passed=()

# row NAME COMMAND [ARGUMENT...]: runs the command when the row is wanted,
# a row of the tier last set.
row() {
    local name=$1 status=0
    shift
    if [[ -n ${listing} ]]; then
        echo "${name} ${tier:?the script sets tier before its rows}"
        return 0
    fi
    if [[ ${#wanted[@]} -ne 0 && " ${wanted[*]} " != *" ${name} "* ]]; then
        return 0
    fi
    echo "== row ${name}"
    "$@" || status=$?
    case ${status} in
    0) rows_passed+=("${name}") ;;
    77) rows_skipped+=("${name}") ;;
    *) rows_failed+=("${name}") ;;
    esac
}

# Reports each row and ends the script with the status above.
finish() {
    local name
    [[ -z ${listing} ]] || exit 0
    for name in "${rows_failed[@]}"; do echo "FAIL: row ${name}"; done
    for name in "${rows_skipped[@]}"; do echo "SKIPPED: row ${name}"; done
    echo "rows: ${#rows_passed[@]} passed, ${#rows_failed[@]} failed, ${#rows_skipped[@]} skipped"
    [[ ${#rows_passed[@]} -ne 0 || ${#rows_failed[@]} -ne 0 || ${#rows_skipped[@]} -eq 0 ]] || exit 77
    [[ ${#rows_passed[@]} -ne 0 || ${#rows_failed[@]} -ne 0 ]] || { echo "FAIL: no row named ${wanted[*]}"; exit 1; }
    [[ ${#rows_failed[@]} -eq 0 ]]
}
