#!/usr/bin/env bash
# Takes the README's pictures of the game again: runs the real game's test that plays the main
# road (tests/game/screens/ReadmeScreenshotsTest.cpp, on SDL's offscreen driver) and copies its
# frames to docs/. Run it after ./test.sh (or a build) when a screen on that road changes.
#   scripts/readme-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
"$build/tests/test_game" --gtest_filter='ReadmeScreenshotsTest.*'
mkdir -p docs
for shot in title packs level-5x5 level-15x15 level-25x25; do
  cp "$build/test-output/readme-$shot.png" "docs/screenshot-$shot.png"
done
