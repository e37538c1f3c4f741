#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project (missing packages only), builds the game and starts
# it from the project root, so that the engine finds Resources/ below the current directory.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zemvo_install_packages
zemvo_configure build
cmake --build build -j"$(nproc)" --target nonogram
exec ./build/nonogram "$@"
