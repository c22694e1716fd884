#!/usr/bin/env bash
# Checks the formatting, builds everything in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs the whole test suite. The last line is
# CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang-format
bash scripts/check-format.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTARDUEL_SANITIZE=ON -DSTARDUEL_WERROR=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test && ctest --output-on-failure -j"$(nproc)"
