#!/usr/bin/env bash
# Fails when a C++ source in the tree differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[[ ${#files[@]} -eq 0 ]] && exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/corvane-format.log; then
    echo "Formatting differs from .clang-format (run: clang-format -i <file>):" >&2
    grep -o '^[^:]*:' /tmp/corvane-format.log | sort -u >&2
    exit 1
fi
