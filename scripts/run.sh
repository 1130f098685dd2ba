#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from build/dist/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "${KOLIBRA_BUILD_DIR:-$root/build}/dist/kolibra" "$@"
