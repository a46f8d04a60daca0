#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The pole-figury developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds the program alone (no
# tests, no benchmarks) and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --run
cmake --preset run >/dev/null
cmake --build --preset run --target pole-figury
exec build/run/app/pole-figury "$@"
