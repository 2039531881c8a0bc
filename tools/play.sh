#!/usr/bin/env bash
# Sets everything up (packages, configure, build) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDL_BUILD_TESTS=OFF
cmake --build build/release --target dreadlane
exec build/release/dreadlane "$@"
