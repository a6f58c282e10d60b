#!/usr/bin/env bash
# Builds and runs every test: once as a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$here/scripts/packages.sh"

run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_suite "$here/build-test" -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVAROMIK_SANITIZE=ON -DVAROMIK_BENCH=OFF
echo "All tests passed."
