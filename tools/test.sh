#!/usr/bin/env bash
# Sets everything up (packages, configure, build with sanitizers) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Line tables only (enough for sanitizer reports) and shared engine/core libraries keep the
# build near 2 GB on disk instead of 5. The benchmark programs are built too (not run), so they
# keep compiling as the code under them changes.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDL_SANITIZE=ON -DDL_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DDL_SHARED_MODULES=ON -DDL_BUILD_BENCH=ON
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
