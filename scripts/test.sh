#!/usr/bin/env bash
# Installs what is missing, builds everything, checks the sources' format, starts the test
# services and runs every test: the full suite, the package test, then the core tests and the
# bounded fuzzers in a sanitizer (ASan + UBSan) build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/deps.sh" --test

echo "== build"
bash "$root/scripts/build.sh" "$root/build/test" -DBUILD_TESTING=ON
echo "== format check"
cmake --build "$root/build/test" --target format-check
echo "== sanitizer build"
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build/asan" -DBUILD_TESTING=ON \
  -DPROJECT_BUILD_GUI=OFF -DPROJECT_SANITIZE=ON -DPROJECT_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug

source "$root/scripts/test-services.sh"
trap stop_services EXIT
start_services

status=0
echo "== tests"
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1

echo "== package test"
# Packages the test build (installed under /usr by CPack) rather than building a third time.
bash "$root/packaging/test-package.sh" "$root/build/test" || status=1

echo "== sanitizer tests and fuzzers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" -L core || status=1

exit $status
