#!/usr/bin/env bash
# Builds Kalvo in Release and starts it with build/ as its current directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target kalvo files
cd build
exec ./kalvo
