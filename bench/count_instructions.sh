#!/usr/bin/env bash
# Instructions the engine spends per sprite in the sprite scene, counted by valgrind's callgrind
# (repeatable where timings on a shared machine are not): the recording device, so that the
# count is the engine's own work; the frames' draw calls to the device are left out.
#   bench/count_instructions.sh [BUILD_DIR]      (default: build; needs valgrind)
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/counts" --toggle-collect='*timedFrames*' \
  "$build/bench_SpriteSceneBench" --program engine --device recording --frames 10 --warmup 1 > /dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=caller "$out/counts" 2> /dev/null > "$out/tree"
# The inclusive count of a function (first column of its "*" line in the caller tree).
inclusive() { grep -E "\*  .*$1" "$out/tree" | grep -E 'so\]$' | head -1 | awk '{gsub(",", "", $1); print $1}'; }
# The part of the batch flushes reached from submit (a full batch is drawn inside a submission).
flushes=$(grep -B30 -E '\*  .*ZCRenderer::flush\(\)' "$out/tree" | grep '< .*ZCRenderer::submit' | awk '{gsub(",", "", $1); print $1}')
draw=$(inclusive 'ZEM::ZC_MESH::draw\(\)')
submit=$(inclusive 'ZCRenderer::submit\(')
world=$(inclusive 'ZEM::setWorldFromTransform')
sprites=100000
echo "instructions per sprite (ZC_QUAD drawn with a transform of its own, 10 frames of 10,000):"
echo "  all of the engine's work   $(( (draw - ${flushes:-0}) / sprites ))"
echo "  submission to the renderer $(( (submit - ${flushes:-0}) / sprites ))"
echo "  world matrix from the transform $(( world / sprites ))"
