#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project (missing packages only), builds and runs every test.
#   ./test.sh             RelWithDebInfo build in build/
#   ./test.sh --sanitize  the same with AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
#   ./test.sh --fuzz [TARGET...]  builds the libFuzzer targets in build-fuzz/ and runs each for
#                         ZEMVO_FUZZ_SECONDS (default 20) seconds, ZEMVO_FUZZ_JOBS at once
#                         (default half the cores, at most 4; fuzz/run.sh)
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
fi
jobs=${ZEMVO_JOBS:-$(nproc)}
zemvo_configure "$build" "${extra[@]}"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300
