#!/usr/bin/env bash
# Builds and runs the information dialog benchmark; prints a table. Usage: run.sh [build dir] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"
runs="${2:-10}"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_infodialog >/dev/null || { echo "build failed" >&2; exit 1; }
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$build/bench/travune-infodialog/bench_infodialog" "$runs" 2>/dev/null
