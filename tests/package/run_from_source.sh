#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A newcomer's first command, ./run.sh, on a fresh Debian (testbed.sh's,
# unpacked for this run alone and removed after it): it must install what
# building and running need and none of the packages only the tests need
# (debian/control's <!nocheck> Build-Depends), build the program and show
# its window. A second ./run.sh installs and builds nothing and shows the
# window again. Reports how long the first run took to the window, and how
# many packages and how much of /usr the system then holds. This tests the
# source, not the package: a CTest entry (label package), not autopkgtest.
# Exits 77 (skipped) when not root, or when testbed.sh could not make the
# fresh Debian (and said why).
# Usage: run_from_source.sh TARBALL.tar.gz
set -euo pipefail
fail() {
    echo "FAIL: $*"
    exit 1
}

if [[ ${1:-} != --inside ]]; then
    # shellcheck source=scripts/chroot.sh
    . "$(dirname "$0")/../../scripts/chroot.sh"
    unpack_testbed "$(realpath -m "${1:?usage: $0 TARBALL.tar.gz}")" newcomer
    copy_source "$root/root/pole-figury"
    # What this test itself uses to see the window: an X server and xwininfo.
    chroot "$root" /bin/sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends x11-utils xvfb >/dev/null'
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        /bin/bash -c 'cd /root/pole-figury && tests/package/run_from_source.sh --inside' </dev/null
    exit
fi
packages_before=$(dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii')

# ./run.sh ARGUMENT...: starts it, waits for its window Form1, then ends the
# program. Its output goes to run.log.
run_until_window() {
    # shellcheck disable=SC2016 # expanded by the inner bash, with its display
    tests/desktop/with_x_server.sh bash -c '
        ./run.sh >run.log 2>&1 </dev/null &
        run=$!
        until xwininfo -name Form1 >/dev/null 2>&1; do
            if ! kill -0 "$run" 2>/dev/null; then
                wait "$run" && status=0 || status=$?
                tail -n 40 run.log
                echo "FAIL: ./run.sh ended with status $status before its window showed"
                exit 1
            fi
            sleep 0.2
        done
        # run.sh ends by becoming the program: the window is its own.
        [[ $(readlink "/proc/$run/exe") == "$PWD/build/run/app/pole-figury" ]] ||
            { echo "FAIL: the window Form1 is not that of build/run/app/pole-figury"; exit 1; }
        kill "$run"
        wait "$run" 2>/dev/null || true
    '
}

start=$SECONDS
run_until_window
seconds=$((SECONDS - start))
echo "ok: the first ./run.sh shows the window Form1"
echo "first ./run.sh: window after $seconds s; $(dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii')" \
    "packages installed ($packages_before before); /usr holds $(du -sh /usr | cut -f1)"

dpkg-checkbuilddeps -P nocheck || fail "what building needs is still missing"
if unmet=$(dpkg-checkbuilddeps 2>&1); then
    fail "./run.sh installed every build dependency, the test-only ones (<!nocheck>) too"
fi
echo "ok: the test-only packages are left out: $(sed -n 's/.*[Uu]nmet build dependencies: //p' <<<"$unmet")"
[[ -x build/run/app/pole-figury && ! -e build/run/tests && ! -e build/run/bench ]] ||
    fail "build/run holds tests or benchmarks"
echo "ok: ./run.sh builds the program alone"

run_until_window
grep -q '^Installing:' run.log && fail "the second ./run.sh installs packages again: $(grep '^Installing:' run.log)"
grep -q 'ninja: no work to do' run.log || fail "the second ./run.sh builds again: $(cat run.log)"
echo "ok: a second ./run.sh installs and builds nothing, and shows the window"
