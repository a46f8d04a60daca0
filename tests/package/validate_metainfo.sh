#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates an AppStream metainfo file, failing on any warning or error.
# The program has no homepage, so the metainfo names none. AppStream 1.0
# warns about that (url-homepage-missing); this lowers that one tag to an
# info, which the report still prints, and leaves every other check as it is.
# AppStream 0.16 has no such check and refuses to override a tag it does not
# know, so the override is given to 1.0 and later only.
# Usage: validate_metainfo.sh FILE
set -euo pipefail
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
echo "AppStream ${version}"
options=(--no-net)
[[ ${version%%.*} -ge 1 ]] && options+=(--override=url-homepage-missing=info)
exec appstreamcli validate "${options[@]}" "$1"
