#!/usr/bin/env bash
# Installs what is missing, checks formatting and the include arrows between layers, builds
# everything and runs every test: the debug build with all tests, then the Qt-free libraries, cvtool
# and corvanet-server again under the address and undefined-behaviour sanitizers, and last the Debian
# packages of the release build, installed into a throw-away root and checked.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh

jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build build/debug -j"$jobs"
(cd build/debug && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

cmake --preset asan >/dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

# The packages' test builds nothing: the release build's package target makes them first. It unpacks them
# into a scratch root with a dpkg database of its own, never the machine's.
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target package
(cd build/release && QT_QPA_PLATFORM=offscreen ctest -L package --output-on-failure)
