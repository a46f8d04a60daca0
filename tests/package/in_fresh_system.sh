#!/bin/bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside a fresh minimal Debian (see fresh_system.sh), as root, from
# the folder that holds the package and the test scripts.
set -euo pipefail
cd "$(dirname "$0")"
export DEBIAN_FRONTEND=noninteractive
fail() {
    echo "FAIL: $*"
    exit 1
}
ok() { echo "ok: $*"; }

# The package alone, as a user installs it: apt resolves what it needs.
deb=$(ls "$PWD"/pole-figury_*.deb)
apt-get install -y -q "$deb"
ok "apt-get install $(basename "$deb")"
missing=$(ldd /usr/bin/pole-figury | grep 'not found' || true)
[[ -z $missing ]] || fail "libraries not found: $missing"
ok "every library of /usr/bin/pole-figury is installed"

id=org.polefigury.PoleFigury
for file in /usr/bin/pole-figury \
            /usr/share/applications/$id.desktop \
            /usr/share/metainfo/$id.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/$id.svg \
            /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
            /usr/share/man/man1/pole-figury.1.gz \
            /usr/share/man/pl/man1/pole-figury.1.gz \
            /usr/share/doc/pole-figury/copyright; do
    [[ -f $file ]] || fail "$file is not installed"
done
ok "menu entry, metainfo, icons, manual pages and copyright in place"
zcat /usr/share/man/man1/pole-figury.1.gz | grep -q '^\.SH NAME' || fail "the English manual page has no NAME"
zcat /usr/share/man/pl/man1/pole-figury.1.gz | grep -q '^\.SH NAZWA' || fail "the Polish manual page has no NAZWA"
ok "the manual page in English and in Polish"
grep -qx 'Exec=pole-figury' /usr/share/applications/$id.desktop || fail "the menu entry does not start pole-figury"
dpkg-query -L pole-figury >/tmp/package-files

# What the test drives the program with, and a Polish locale.
apt-get install -y -q --no-install-recommends xvfb dbus at-spi2-core python3-pyatspi x11-apps locales >/dev/null
sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
locale-gen >/dev/null
mkdir -p shots
desktop/desktop_session.sh python3 calculate.py /usr/bin/pole-figury C.UTF-8 12.56 shots/fresh-system-en.xwd
desktop/desktop_session.sh python3 calculate.py /usr/bin/pole-figury pl_PL.UTF-8 12,56 shots/fresh-system-pl.xwd

# Purged, the package leaves nothing: no file, and no folder that no other
# package owns.
apt-get purge -y -q pole-figury >/dev/null
if dpkg-query -W -f='${db:Status-Status}' pole-figury 2>/dev/null | grep -qvx not-installed; then
    fail "dpkg still holds pole-figury: $(dpkg-query -W -f='${db:Status-Status}' pole-figury)"
fi
left=()
while read -r path; do
    [[ $path != /. ]] || continue
    [[ -e $path || -L $path ]] || continue
    if [[ -d $path && ! -L $path ]] && dpkg-query -S "$path" >/dev/null 2>&1; then
        continue  # a folder that other packages share
    fi
    left+=("$path")
done </tmp/package-files
[[ ${#left[@]} -eq 0 ]] || fail "left after apt-get purge: ${left[*]}"
ok "apt-get purge pole-figury leaves nothing of it"
