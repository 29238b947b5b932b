#!/usr/bin/env bash
# Builds the bell latency benchmark, starts the test sound server, runs it and prints its table.
# Usage: bench/bell-audio/run.sh [build folder] [runs per method]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"
runs="${2:-10}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_bell_audio >/dev/null

source "$root/scripts/test-services.sh"
trap stop_services EXIT
start_services
"$build/bench/bell-audio/bench_bell_audio" "$runs"
