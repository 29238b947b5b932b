#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the project into DIR. The configure step
# runs every time, so options given to an existing build folder take effect.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@"
cmake --build "$dir" --parallel "$(nproc)"
