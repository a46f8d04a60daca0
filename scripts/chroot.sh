# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A fresh Debian system: where it comes from, its making with mmdebstrap,
# what it needs mounted to be entered with chroot, and its removal. Sourced
# by scripts/test_in_debian.sh and the package tests (tests/package).

# Ends the calling script as skipped (77) for the absence $1, a name in the
# list tests/absences, with its reason there and the detail $2; as failed
# for a name that is not in the list.
skip() {
    local name=$1 detail=${2:-} reason
    reason=$(awk -F '\t' -v name="${name}" '$1 == name { print $2 }' \
        "$(dirname "${BASH_SOURCE[0]}")/../tests/absences")
    if [[ -z ${reason} ]]; then
        echo "FAIL: skipping for \"${name}\", which tests/absences does not list${detail:+ (${detail})}"
        exit 1
    fi
    echo "SKIPPED: ${name}: ${reason}${detail:+ (${detail})}"
    exit 77
}

# The first archive this machine's apt sources name with the label $1
# (Debian's own is labelled Debian, its security archive Debian-Security),
# without a trailing slash; nothing when there is none.
archive_labelled() {
    # shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
    apt-get indextargets --format '$(REPO_URI) $(LABEL)' 'Identifier: Packages' 2>/dev/null |
        awk -v label="$1" '$2 == label { sub("/$", "", $1); print $1; exit }'
}

# Whether the archive at $1 has the suite $2 and can be reached. A suite
# whose Release file is past its Valid-Until on this machine's clock (a
# snapshot of testing or unstable can be: they are signed for a week at a
# time) is said so, and added to stale_suites: apt would refuse its lists.
stale_suites=()
has_suite() {
    local file status=0 valid_until
    file=$(mktemp)
    /usr/lib/apt/apt-helper download-file "$1/dists/$2/InRelease" "${file}" >/dev/null 2>&1 || status=$?
    valid_until=$(sed -n 's/^Valid-Until: //p' "${file}" | head -n 1)
    rm -f "${file}"
    if [[ ${status} -eq 0 && -n ${valid_until} ]] &&
        (($(date -d "${valid_until}" +%s) < $(date +%s))); then
        echo "note: $1 $2: its Release file expired on ${valid_until} (this machine's clock says $(date -u)); apt is told not to check its validity"
        stale_suites+=("$2")
    fi
    return "${status}"
}

# Sets debian_sources to the "deb URI SUITE main" lines of a fresh Debian
# $1 (trixie, bookworm, ...): the release from the Debian archive that this
# machine's apt sources name, then its -updates and -security suites where
# the archives have them. The fresh system comes from the same place as
# this one. Skips (77) with the reason when no Debian archive is named or
# it cannot be reached or lacks the release.
find_debian_sources() {
    local release=$1 archive security
    archive=$(archive_labelled Debian)
    [[ -n ${archive} ]] || skip no-archive "this machine's apt sources name none"
    has_suite "${archive}" "${release}" || skip no-archive "${archive} cannot be reached or has no ${release}"
    debian_sources=("deb ${archive} ${release} main")
    if has_suite "${archive}" "${release}-updates"; then
        debian_sources+=("deb ${archive} ${release}-updates main")
    fi
    security=$(archive_labelled Debian-Security)
    if [[ -n ${security} ]] && has_suite "${security}" "${release}-security"; then
        debian_sources+=("deb ${security} ${release}-security main")
    fi
}

# Makes a fresh Debian $1 at $2 (a folder, or a tarball by its name) from
# the sources find_debian_sources set: a minimal system (mmdebstrap's apt
# variant), with the further mmdebstrap options given after. Installs
# mmdebstrap first where it is missing. dpkg in it does not wait for each
# file to reach the disk (force-unsafe-io, which stays in its dpkg
# configuration), as in the testbeds that autopkgtest's own setup-testbed
# prepares: the system is thrown away, and its users spend most of their
# time installing.
make_debian() {
    local release=$1 target=$2 archive
    shift 2
    if ! command -v mmdebstrap >/dev/null; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
    fi
    read -r _ archive _ <<<"${debian_sources[0]}"
    echo "fresh Debian ${release} from ${archive} (${#debian_sources[@]} suites)"
    local valid=()
    # The option stays in the system's apt configuration, for its later
    # updates (autopkgtest's -U among them).
    [[ ${#stale_suites[@]} -eq 0 ]] || valid=(--aptopt='Acquire::Check-Valid-Until "false"')
    mmdebstrap --quiet --variant=apt --mode=root --aptopt='Acquire::Languages "none"' --dpkgopt=force-unsafe-io \
        "${valid[@]}" "$@" "${release}" "${target}" "${debian_sources[@]}"
}

# Mounts /proc, the host's /dev and a /tmp of its own in the system at $1,
# which becomes a mount point of its own first, with private propagation:
# what is mounted inside it, and in namespaces made inside it (GNOME
# Shell's /run and /sys), never reaches this machine's mounts, even where
# this machine's / is a shared mount (systemd's default).
mount_system() {
    local root=$1
    mount --bind "${root}" "${root}"
    mount --make-private "${root}"
    mount -t proc proc "${root}/proc"
    mount --rbind /dev "${root}/dev"
    mount --make-rslave "${root}/dev"
    mount -t tmpfs tmpfs "${root}/tmp"
}

# Ends every process left inside the system at $1 (in a system made inside
# it too), unmounts what is mounted there and removes it, whatever state a
# run left it in.
remove_system() {
    local root=$1 process point
    for process in /proc/[0-9]*; do
        case $(readlink "${process}/root" 2>/dev/null) in
        "${root}" | "${root}"/*) kill -9 "${process#/proc/}" 2>/dev/null || true ;;
        esac
    done
    sleep 1  # let the ended processes release their files
    # Every mount below it, the deepest first, and itself: its own, and those
    # that a system made inside it (a testbed) left behind when it was ended.
    awk -v root="${root}" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r |
        while read -r point; do
            umount "${point}" 2>/dev/null || umount --lazy "${point}"
        done
    # --one-file-system: never through something still mounted.
    rm -rf --one-file-system "${root}"
}

# Unpacks the fresh Debian of the tarball $1 (tests/package/testbed.sh's)
# into a folder of its own under /var/tmp, named after $2, for the calling
# script alone: mounted as mount_system does, lending this machine's
# package cache, and removed whenever the script exits. Sets root. Skips
# (77), saying why, when not root or when there is no tarball.
unpack_testbed() {
    local tarball=$1
    [[ $(id -u) -eq 0 ]] || skip no-root
    [[ -f ${tarball} ]] || skip no-testbed "${tarball}"
    root=$(mktemp -d "/var/tmp/pole-figury-$2.XXXXXX")
    trap 'remove_system "${root}"' EXIT
    trap 'exit 130' INT TERM
    chmod 755 "${root}"
    tar -C "${root}" -xzf "${tarball}"
    mount_system "${root}"
    share_package_cache "${root}"
}

# Copies this checkout, without its builds and version control, to $1.
copy_source() {
    local target=$1 source
    source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    mkdir -p "${target}"
    tar -C "${source}" --exclude=./build --exclude=./.git --exclude=./.cache --exclude=./compile_commands.json \
        -c . | tar -C "${target}" -x
}

# Lends this machine's downloaded packages to the system at $1 (the same
# release), so that what it installs is not fetched again: the machine's
# package cache as the lower layer of an overlay, the system's own
# downloads, its apt lock and whatever it removes in an upper layer inside
# it. Several systems can so install at once, and none of them changes
# this machine's cache. remove_system unmounts it.
share_package_cache() {
    local root=$1 own=$1/var/cache/apt/archives-of-its-own
    mkdir -p "${own}/upper" "${own}/work"
    mount -t overlay overlay -o "lowerdir=/var/cache/apt/archives,upperdir=${own}/upper,workdir=${own}/work" \
        "${root}/var/cache/apt/archives"
}
