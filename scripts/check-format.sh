#!/usr/bin/env bash
# Fails when a C++ file differs from .clang-format (prints the difference), or when an include
# climbs out of its folder ("../"), which would get round the build's include rule.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
[ ${#files[@]} -gt 0 ] || exit 0
status=0
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Formatting differs from .clang-format: run clang-format -i on the files above." >&2
    status=1
fi
if grep -n '#include "\.\./' "${files[@]}"; then
    echo "Relative includes are not allowed: include from src/ (\"engine/core/GameObject.h\")." >&2
    status=1
fi
exit $status
