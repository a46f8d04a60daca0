#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs the whole test suite twice,
# a plain build and one under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer, and runs each fuzzer for a bounded number of inputs.
# POLE_FIGURY_PRESETS, when set, names the presets to run instead (CI's
# fresh Debian systems run only "default": the sanitizer and fuzz runs do
# not depend on the release, and Debian 12 runs them).
# POLE_FIGURY_SKIP_LABELS, when set, is a regular expression of CTest
# labels to leave out (CI's fresh systems leave out lint, which reads the
# same source). As root the default preset leaves the desktop labels out,
# since the package tier runs every desktop test against the built package
# (autopkgtest), unless the label autopkgtest is itself left out: then the
# desktop tests run here, against the build.
# Every preset runs whatever the others did; exits non-zero when any failed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)
read -ra presets <<<"${POLE_FIGURY_PRESETS:-fuzz default asan}"
failed=()
for preset in "${presets[@]}"; do
    echo "== ${preset} build, after ${SECONDS} s"
    if ! { cmake --preset "${preset}" >/dev/null && cmake --build --preset "${preset}"; }; then
        failed+=("${preset} (build)")
        continue
    fi
    skip=${POLE_FIGURY_SKIP_LABELS:-}
    if [[ ${preset} == default && $(id -u) -eq 0 && ! autopkgtest =~ ^(${skip:-none})$ ]]; then
        skip="${skip:+${skip}|}window|window-manager|wayland|desktop-gnome|desktop-kwin|screen-reader|input-method"
    fi
    if [[ ${preset} == asan ]]; then
        # The asan test preset's own exclusions, which a --label-exclude
        # given here would replace.
        skip="${skip:+${skip}|}wayland|window-manager|screen-reader|desktop-gnome|desktop-kwin|input-method"
    fi
    filter=()
    [[ -z ${skip} ]] || filter=(--label-exclude "^(${skip})$")
    echo "== ${preset} tests, after ${SECONDS} s"
    ctest --preset "${preset}" --parallel "${jobs}" "${filter[@]}" || failed+=("${preset} (tests)")
done
if [[ ${#failed[@]} -ne 0 ]]; then
    echo "== failed: ${failed[*]}, after ${SECONDS} s"
    exit 1
fi
echo "== all presets passed, after ${SECONDS} s"
