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
log="$build/ctest.log"
if "${run[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 2>&1 | tee "$log"; then
  exit 0
fi
# LeakSanitizer's stop-the-world tracer now and then crashes at a process's exit on a loaded
# machine ("Tracer caught signal 11"), after the test has passed and before any leak report.
# When every failed test ended that way, those tests run once more; any other failure stands.
if [ "$build" = build-asan ]; then
  failed=$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -cE '^[[:space:]]+[0-9]+ - ' || true)
  crashed=$(grep -c 'LeakSanitizer has encountered a fatal error' "$log" || true)
  if [ "$failed" -gt 0 ] && [ "$crashed" -ge "$failed" ]; then
    echo "Running the $failed test(s) whose leak check crashed once more."
    "${run[@]}" ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 300
    exit $?
  fi
fi
exit 1
