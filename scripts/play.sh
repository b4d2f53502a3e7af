#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the game from its game directory.
# Arguments go to the client (a saved game, say: scripts/play.sh MyGame.Sav).
set -euo pipefail
# Paths given relative to where we were started must survive the change of directory.
args=()
for a in "$@"; do
    if [[ -e "$a" ]]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)"
cd build/release/game
# Without arguments the client opens with its start dialog, which sets up a local game.
exec ./corvane98 "${args[@]}"
