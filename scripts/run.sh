#!/usr/bin/env bash
# Installs what is missing, builds Belvane and starts it. The schedule (belvane.db) lives in the
# working directory, BELVANE_HOME (default ~/Belvane).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DBUILD_TESTING=OFF
home="${BELVANE_HOME:-$HOME/Belvane}"
mkdir -p "$home"
cd "$home"
exec "$root/build/bell/Belvane" "$@"
