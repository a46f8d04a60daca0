#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package as Debian's build daemons do: in a fresh Debian
# (testbed.sh's, unpacked for this build alone and removed after it) that
# holds build-essential and nothing else, `apt-get build-dep` installs
# Build-Depends and the build must pass with those alone. The results
# (scripts/build-package.sh's) are copied to OUTPUT_DIR.
# - check: all of Build-Depends; dpkg-buildpackage with the tests, source
#   and binary packages.
# - plain: all of Build-Depends; a distributor's plain build of the
#   source (cmake, cmake --build, ctest) must pass with them. Nothing is
#   copied out.
# - nocheck: Build-Depends less <!nocheck>; the binary packages, built
#   with DEB_BUILD_OPTIONS=nocheck and the nocheck profile, under the
#   umask, time zone and locale named by the variables BUILD_UMASK, TZ and
#   LC_ALL, in the folder BUILD_FOLDER (tests/package/reproducible.sh
#   varies them).
# Reports how many packages build-dep installed.
# Exits 77 (skipped) when not root, or when testbed.sh could not make the
# fresh Debian (and said why).
# Usage: buildd.sh check|nocheck TARBALL.tar.gz OUTPUT_DIR
#        buildd.sh plain TARBALL.tar.gz
set -euo pipefail
usage="usage: $0 check|nocheck TARBALL.tar.gz OUTPUT_DIR, or $0 plain TARBALL.tar.gz"
mode=${1:?$usage}
if [[ ${2:-} == --inside ]]; then
    apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends "$@" >/dev/null; }
    installed() { dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'; }
    apt-get update -qq
    apt_get install build-essential
    before=$(installed)
    profile=()
    [[ $mode == nocheck ]] && profile=(-P nocheck)
    apt_get build-dep "${profile[@]}" /root/source
    echo "apt-get build-dep ${profile[*]}: $(($(installed) - before)) packages on build-essential, after ${SECONDS} s"
    if [[ $mode == plain ]]; then
        (cd /root/source && cmake -S . -B /root/plain && cmake --build /root/plain && ctest --test-dir /root/plain) \
            >/root/plain.log 2>&1 || { tail -n 60 /root/plain.log; echo "FAIL: the plain cmake build failed"; exit 1; }
        grep -E '^[0-9]+% tests passed' /root/plain.log || true
        echo "ok: cmake, cmake --build and ctest pass with Build-Depends alone, after ${SECONDS} s"
        exit 0
    fi
    if [[ $mode == nocheck ]]; then
        (umask "${BUILD_UMASK:-0022}" && DEB_BUILD_OPTIONS=nocheck /root/source/scripts/build-package.sh \
            "${BUILD_FOLDER:-/root/package}" -b -Pnocheck) >/root/build.log 2>&1 ||
            { tail -n 60 /root/build.log; echo "FAIL: dpkg-buildpackage -b -Pnocheck failed"; exit 1; }
        echo "ok: the nocheck build needs no more than Build-Depends less <!nocheck>, after ${SECONDS} s"
        exit 0
    fi
    /root/source/scripts/build-package.sh /root/package >/root/build.log 2>&1 ||
        { tail -n 60 /root/build.log; echo "FAIL: dpkg-buildpackage failed"; exit 1; }
    grep -E '^[0-9]+% tests passed' /root/build.log || true
    echo "ok: dpkg-buildpackage builds and passes its tests with Build-Depends alone, after ${SECONDS} s"
    exit 0
fi

# shellcheck source=scripts/chroot.sh
. "$(dirname "$0")/../../scripts/chroot.sh"
case $mode in
check | nocheck) output=$(realpath -m "${3:?$usage}") ;;
plain) output= ;;
*) echo "$usage"; exit 2 ;;
esac
tarball=$(realpath -m "${2:?$usage}")
unpack_testbed "$tarball" buildd
copy_source "$root/root/source"
status=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    LC_ALL="${LC_ALL:-C.UTF-8}" TZ="${TZ:-UTC}" BUILD_UMASK="${BUILD_UMASK:-0022}" \
    BUILD_FOLDER="${BUILD_FOLDER:-/root/package}" \
    /bin/bash /root/source/tests/package/buildd.sh "$mode" --inside </dev/null || status=$?
if [[ $status -eq 0 && -n $output ]]; then
    rm -rf "$output"
    mkdir -p "$output"
    cp -a "$root${BUILD_FOLDER:-/root/package}/." "$output/"
fi
exit "$status"
