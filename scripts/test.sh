#!/usr/bin/env bash
# Builds and runs every test twice: built with GCC, and built with Clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (each fuzz target's corpus replayed among
# them); then runs each libFuzzer target of the Clang build for a fixed time. Fails at the
# first failure.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
fuzz_seconds="${VAROMIK_FUZZ_SECONDS:-20}"

"$here/scripts/packages.sh"

run_suite() {
  local dir="$1"; shift
  echo "== $(basename "$dir")"
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite "$here/build-test" -DCMAKE_BUILD_TYPE=Debug
# A directory of its own: a cache made by another compiler would keep that compiler.
sanitize="$here/build-clang-sanitize"
CC=clang CXX=clang++ run_suite "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DVAROMIK_SANITIZE=ON \
  -DVAROMIK_FUZZ=ON -DVAROMIK_BENCH=OFF

# Each fuzz target for a fixed time on a working copy of its seed corpus
# (tests/fuzz_corpus/<target>), kept in build-clang-sanitize/findings/<target>/corpus, which
# every run grows with the inputs that reach new code; nothing of it is committed on its
# own. A crash, a leak or a failed check leaves its input in findings/<target> as crash-*
# (leak-*, timeout-*): once the fault is mended, the input goes into the seed corpus, where
# the test <target>_corpus replays it in every build.
for target in "$sanitize"/bin/fuzz_*; do
  name="$(basename "$target")"
  findings="$sanitize/findings/$name"
  mkdir -p "$findings/corpus"
  rm -f "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-*
  cp -r "$here/tests/fuzz_corpus/$name/." "$findings/corpus/"
  echo "-- $name, ${fuzz_seconds} s, $(find "$findings/corpus" -type f | wc -l) inputs"
  (cd "$findings" && "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" corpus 2>fuzz.log) || {
    tail -40 "$findings/fuzz.log"
    echo "The input that found it: $(ls "$findings"/crash-* "$findings"/leak-* \
      "$findings"/timeout-* "$findings"/oom-* 2>/dev/null | tr '\n' ' ')"
    exit 1
  }
  grep -E "stat::number_of_executed_units" "$findings/fuzz.log" || true
done
echo "All tests passed."
