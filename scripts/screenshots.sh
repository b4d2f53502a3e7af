#!/usr/bin/env bash
# Takes the screenshots the software centres show (dist/de.tessarine.corvane.metainfo.xml names them):
# the release client under a virtual X display with a scratch home, once at the start dialog and once in
# the tutorial's game. Writes build/release/screenshots/{start,tutorial}.png, to be published under
# https://corvane.tessarine.de/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target corvane98 art_assets shipped_maps game_data manual >/dev/null

out=$PWD/build/release/screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out" "$scratch/run" "$scratch/config/Tessarine" && chmod 700 "$scratch/run"
# The tip of the day would stand in front of everything.
printf '[Tip]\nStartUp=1\n' >"$scratch/config/Tessarine/Corvane.conf"

shoot() { # NAME [ARGUMENT]: starts the client, waits for it to settle, photographs the screen
    local name=$1
    shift
    HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/run \
        xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
            "$0" "$@" & client=$!
            sleep 8
            import -window root "'"$out/$name.png"'"
            kill $client' "$PWD/build/release/game/corvane98" "$@"
    echo "$out/$name.png"
}
shoot start
shoot tutorial "$PWD/build/release/game/Tutorial.Sav"
