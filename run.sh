#!/usr/bin/env bash
# Installs what is missing, builds pole-figury and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/app/pole-figury "$@"
