#!/usr/bin/env bash
# Builds the program in Release (cmake --preset release: build/, the folder scripts/test.sh
# tests) and starts it with build/ as its current directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build build --target kalvo files
cd build
exec ./kalvo
