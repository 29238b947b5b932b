#!/usr/bin/env bash
# Builds the tick benchmark and prints its table: one ring tick with 10,000 rows for today.
# Usage: bench/bell-tick/run.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_bell_tick >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/bell-tick/bench_bell_tick" 2>/dev/null
