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

# The Debian packages: a release build of what they carry (no tests, no benchmarks), packed, then unpacked
# into a scratch root with a dpkg database of its own, never the machine's, and checked there.
cmake --preset release -B build/package -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/package -j"$jobs" --target package
QT_QPA_PLATFORM=offscreen python3 dist/tests/check_packages.py build/package/packages
