#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project (missing packages only), builds and runs every test.
#   ./test.sh             RelWithDebInfo build in build/
#   ./test.sh --sanitize  the same with AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
#   ./test.sh --tsan      the same with ThreadSanitizer in build-tsan/ (tests/support/tsan.supp)
#   ./test.sh --fuzz [TARGET...]  builds the libFuzzer targets in build-fuzz/ and runs each for
#                         ZEMVO_FUZZ_SECONDS (default 20, less when there are many targets),
#                         ZEMVO_FUZZ_JOBS at once (default half the cores, at most 4; fuzz/run.sh)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zemvo_install_packages

if [ "${1:-}" = "--fuzz" ]; then
  shift
  exec fuzz/run.sh "$@"
fi

build=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  extra=(-DZEMVO_SANITIZE=ON)
elif [ "${1:-}" = "--tsan" ]; then
  build=build-tsan
  extra=(-DZEMVO_TSAN=ON)
fi
jobs=${ZEMVO_JOBS:-$(nproc)}
zemvo_configure "$build" "${extra[@]}"
cmake --build "$build" -j"$jobs"
run=()
# ThreadSanitizer (g++ 12) cannot lay out its shadow memory when the kernel randomises mappings
# with more than 28 bits, as some newer kernels do; its tests then run without randomisation.
if [ "$build" = build-tsan ] && [ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 ]; then
  run=(setarch "$(uname -m)" -R)
fi
"${run[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300
