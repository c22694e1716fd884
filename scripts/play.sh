#!/usr/bin/env bash
# Builds the game in Release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARDUEL_TESTS=OFF -DSTARDUEL_BENCH=OFF >/dev/null
cmake --build build/release --target starduel -j"$(nproc)"
exec build/release/src/starduel "$@"
