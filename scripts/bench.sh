#!/bin/bash
# Builds the release benchmarks (and the graphic set they load) and runs them all in one go: the game's
# (bench/) and the map view's (client/ui/bench/), offscreen. Arguments go to both runners, e.g.
# --benchmark_filter=Path.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build build/release --target art_assets corvane_bench corvane_ui_bench -- -j2 >/dev/null
build/release/bench/corvane_bench "$@"
QT_QPA_PLATFORM=offscreen build/release/client/ui/corvane_ui_bench "$@"
