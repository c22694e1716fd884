#!/usr/bin/env bash
# Runs the .clang-tidy checks over every source file of the tree (src, tests, bench) and fails on
# any finding. Takes minutes even on many cores, so it is not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang-tidy
# Configuring is enough: the include folders are links made then, and nothing is generated.
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p build/tidy -j"$(nproc)" -quiet "$(pwd)/(src|tests|bench)/" >"$log" 2>&1 || status=$?
# Keep the findings, drop the per-file counts of suppressed system-header warnings.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' \
    "$log" || true
if [ "$status" -eq 0 ]; then echo "clang-tidy: no findings"; fi
exit "$status"
