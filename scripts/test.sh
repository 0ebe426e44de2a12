#!/usr/bin/env bash
# Builds Kalvo and runs the whole test suite: the Release build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$((jobs + 1))"

if [ "${KALVO_SKIP_SANITIZERS:-0}" != 1 ]; then
  export ASAN_OPTIONS=detect_leaks=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  # Line tables are all a sanitizer report needs; full debug information only slows the build.
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DKALVO_SANITIZE=ON -DKALVO_BENCH=OFF
  cmake --build build-sanitize -j "$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j "$((jobs + 1))"
fi

# Every fuzz target for a few seconds from its seed corpus (fuzz/run.sh alone runs a minute each).
if [ "${KALVO_SKIP_FUZZ:-0}" != 1 ]; then
  fuzz/run.sh 5
fi
