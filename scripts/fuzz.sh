#!/usr/bin/env bash
# Builds the libFuzzer targets and runs one of them: scripts/fuzz.sh TARGET [SECONDS]
# The corpus grows in fuzz-corpus/TARGET (not committed), starting from fuzz/seeds/TARGET.
# Crashes land in fuzz-corpus/TARGET-crashes/; turn each into a test of its module.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "$target"
corpus=fuzz-corpus/$target
mkdir -p "$corpus" "$corpus-crashes"
[[ -d fuzz/seeds/$target ]] && cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
exec build/fuzz/fuzz/"$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$corpus-crashes/" "$corpus"
