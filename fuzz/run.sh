#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz/ and runs each one for a
# bounded time, a few at once, seeded from fixtures made like the tests' (fuzz/make_seeds.sh)
# and guided by its format's dictionary (fuzz/TARGET.dict). A crash, leak, timeout or sanitizer
# report fails the run and leaves the input in build-fuzz/fuzz-artifacts/TARGET/; each target's
# output is build-fuzz/fuzz-logs/TARGET.log, and one line per target sums it up.
#   fuzz/run.sh [TARGET...]   targets are fuzz/TARGET.cpp; all of them by default
#   ZEMVO_FUZZ_SECONDS        time per target (default 20, lowered down to 10 when the targets
#                             would take more than about 150 s at this many at once)
#   ZEMVO_FUZZ_JOBS           targets run at once (default: half the cores, at most 4)
#   ZEMVO_FUZZ_TIMEOUT        seconds one input may take (default 10): a slower one is a finding
#   ZEMVO_FUZZ_MEMORY_MB      megabytes one input may allocate at once, and the process may hold
#                             (default 1024 and twice that): a greedier one is a finding
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
root=$PWD
build=build-fuzz
jobs=${ZEMVO_JOBS:-$(nproc)}
at_once=${ZEMVO_FUZZ_JOBS:-$(( $(nproc) / 2 < 4 ? $(nproc) / 2 : 4 ))}
[ "$at_once" -ge 1 ] || at_once=1

zemvo_configure "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZEMVO_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build" -j"$jobs" --target zemvo_fuzzers zemlzo
fuzz/make_seeds.sh "$root/$build/fuzz-seeds" "$root/$build/tools/zemlzo/zemlzo"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
rounds=$(( (${#targets[@]} + at_once - 1) / at_once ))
seconds=${ZEMVO_FUZZ_SECONDS:-$(( 150 / rounds > 20 ? 20 : (150 / rounds < 10 ? 10 : 150 / rounds) ))}
timeout=${ZEMVO_FUZZ_TIMEOUT:-10}
memory=${ZEMVO_FUZZ_MEMORY_MB:-1024}

# Paths are absolute: the targets make their own Resources folder their current directory.
run_target() {
  local target=$1
  local corpus="$root/$build/fuzz-corpus/$target" seeds="$root/$build/fuzz-seeds/$target"
  local artifacts="$root/$build/fuzz-artifacts/$target" log="$root/$build/fuzz-logs/$target.log"
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  mkdir -p "$corpus" "$seeds" "$artifacts" "$(dirname "$log")"
  local status=passed
  "$root/$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout" \
    -malloc_limit_mb="$memory" -rss_limit_mb=$(( memory * 2 )) -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" "$seeds" > "$log" 2>&1 \
    || status=FAILED
  local runs cov peak
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # A target that fails before its first coverage line (a slow or greedy seed) has none.
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[0-9a-zA-Z]*' "$log" | tail -1 || true)
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  echo "fuzz_$target: $status after ${seconds}s, ${runs:-?} runs, ${cov:-no coverage line}, peak ${peak:-?} MB"
  if [ "$status" != passed ]; then
    tail -n 40 "$log"
    return 1
  fi
}

echo "== ${#targets[@]} fuzz targets, ${seconds}s each, $at_once at once"
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$at_once" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
