#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the project into DIR. The configure step
# runs every time, so options given to an existing build folder take effect.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
# Paths relative to the source folder in the compiler cache: a clone elsewhere reuses its objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# Debug info names the build folder; without this every clone would miss the cache.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$root" -B "$dir" -G Ninja "$@"
cmake --build "$dir" --parallel "$(nproc)"
