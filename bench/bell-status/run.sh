#!/usr/bin/env bash
# Builds the status line benchmark and prints its table.
# Usage: bench/bell-status/run.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_bell_status >/dev/null
"$build/bench/bell-status/bench_bell_status" 2>/dev/null
