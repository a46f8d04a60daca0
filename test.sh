#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs the whole test suite twice,
# a plain build and one under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer, and runs each fuzzer for a bounded number of inputs.
# POLE_FIGURY_PRESETS, when set, names the presets to run instead (CI's
# fresh Debian 13 runs only "default": the sanitizer and fuzz runs do not
# depend on the release, and Debian 12 runs them). POLE_FIGURY_SKIP_LABELS,
# when set, is a regular expression of CTest labels to leave out (CI's
# Debian 13 leaves out lint: it reads the same source).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)
read -ra presets <<<"${POLE_FIGURY_PRESETS:-fuzz default asan}"
for preset in "${presets[@]}"; do
    echo "== ${preset} build, after ${SECONDS} s"
    cmake --preset "${preset}" >/dev/null
    cmake --build --preset "${preset}"
    skip=${POLE_FIGURY_SKIP_LABELS:-}
    if [[ ${preset} == default && $(id -u) -eq 0 ]]; then
        # As root the package tests run every desktop test of debian/tests
        # against the built package (autopkgtest): not again from here.
        skip="${skip:+${skip}|}window|window-manager|wayland|desktop|screen-reader|input-method"
    fi
    filter=()
    [[ -z ${skip} ]] || filter=(--label-exclude "^(${skip})$")
    echo "== ${preset} tests, after ${SECONDS} s"
    ctest --preset "${preset}" --parallel "${jobs}" "${filter[@]}"
done
echo "== all presets passed, after ${SECONDS} s"
