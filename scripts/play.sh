#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the game from its game directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
cd build/release/game
if [[ -x ./corvane98 ]]; then
    exec ./corvane98 "$@"
fi
# Until the client lands: look at a shipped battlefield with the toolkit.
./cvtool map classes Borelia.Map
./cvtool map dump Borelia.Map | head -c 400
echo
