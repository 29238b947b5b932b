#!/usr/bin/env bash
# Builds Belvane and the benchmark, starts the test display and sound server, and prints the
# delays from each bell's second to its ring and to its first sound; "exclusive" or "reader"
# holds belvane.db from another connection across the bells.
# Usage: bench/bell-second/run.sh [build folder] [bells] [exclusive|reader]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/bench}"
bells="${2:-10}"
held="${3:-}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_bell_second >/dev/null

source "$root/scripts/test-services.sh"
trap stop_services EXIT
start_services
export QT_QPA_PLATFORM=xcb
"$build/bench/bell-second/bench_bell_second" "$bells" $held
