#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz/ and runs each one for a
# bounded time, seeded from fixtures made like the tests' (fuzz/make_seeds.sh). A crash, leak
# or sanitizer report fails the run and leaves the input in build-fuzz/fuzz-artifacts/TARGET/.
#   fuzz/run.sh [TARGET...]   targets are fuzz/TARGET.cpp; all of them by default
#   ZEMVO_FUZZ_SECONDS        time per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
build=build-fuzz
jobs=${ZEMVO_JOBS:-$(nproc)}
seconds=${ZEMVO_FUZZ_SECONDS:-20}

zemvo_configure "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZEMVO_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build" -j"$jobs" --target zemvo_fuzzers zemlzo
fuzz/make_seeds.sh "$PWD/$build/fuzz-seeds" "$PWD/$build/tools/zemlzo/zemlzo"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  seeds="$build/fuzz-seeds/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$corpus" "$seeds" "$artifacts"
  echo "== fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
done
