#!/usr/bin/env bash
# Installs what is missing, builds the release server and runs it in the foreground on 127.0.0.1:22220
# with its data under $XDG_STATE_HOME/corvanet (or ~/.local/state/corvanet). Arguments go to the server:
# scripts/serve.sh --listen 0.0.0.0:22220 lets other machines in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target corvanet-server shipped_maps game_data
exec build/release/game/corvanet-server "$@"
