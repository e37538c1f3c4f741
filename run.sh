#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project (missing packages only), builds the game and starts
# it from the project root, so that the engine finds Resources/ below the current directory.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zemvo_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > build.configure.log 2>&1 \
  || { cat build.configure.log; exit 1; }
cmake --build build -j"$(nproc)" --target nonogram
exec ./build/nonogram "$@"
