#!/usr/bin/env bash
# Regenerates the seed inputs in fuzz/seeds/TARGET from files our own tools make: battlefields and
# pictures and music from assetgen, a hot-seat game started and played a little with cvtool (its saved games,
# report file and the records it sends online), an install archive built with cvtool, and the unpacked
# forms of the maps and games for the structure-aware targets, and turns in the server game target's
# scene (fuzz/server_game_seeds.py). Seeds written by hand stay as they are.
# Run through scripts/fuzz.sh seeds; takes the build directory (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/fuzz}")
cmake --build "$build" -j"$(nproc)" --target cvtool unpack_seed shipped_maps art_assets game_data music_assets
game=$build/game
cvtool=$game/cvtool
unpack=$build/fuzz/unpack_seed
seeds=fuzz/seeds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

put() { # TARGET NAME FILE
    mkdir -p "$seeds/$1"
    cp "$3" "$seeds/$1/$2"
}

# Battlefields: the smallest shipped one and a small new one with a description and hints.
"$cvtool" map new --width 48 --height 48 --seed 3 --description "Kleine Insel" --hints "Am Meer" "$work/Small.Map"
for map in "$game/Aldrich.Map" "$work/Small.Map"; do
    name=$(basename "$map")
    put fuzz_map_file "$name" "$map"
    "$unpack" map "$map" "$work/$name.unpacked"
    put fuzz_map_grid "$name" "$work/$name.unpacked"
done
"$unpack" map "$seeds/fuzz_map_file/seed1.Map" "$work/seed1.Map.unpacked"
put fuzz_map_grid seed1.Map "$work/seed1.Map.unpacked"

# A hot-seat game on Aldrich: as created, and after Anna founded her base, bought three units and
# opened an iron mine. The same moves online give the records the client sends. A saved game carries the
# time it was made, so these seeds differ from one run to the next.
"$cvtool" local new --map "$game/Aldrich.Map" --players "Anna,Bernd" --seed 5 "$work/New.Sav" >/dev/null
moves=$'cursor 32,8\nbase\nbuy 14\nbuy 13\nbuy 16\nnext\nstep w\nstep w\n'
"$cvtool" act "$work/New.Sav" --player 0 --out "$work/Played.Sav" <<<"$moves" >/dev/null 2>&1
"$cvtool" act "$work/New.Sav" --player 0 --online <<<"$moves" 2>/dev/null >"$work/online.txt"
put fuzz_saved_game New.Sav "$work/New.Sav"
put fuzz_saved_game Played.Sav "$work/Played.Sav"
for sav in "$seeds"/fuzz_saved_game/*; do
    "$unpack" game "$sav" "$work/unpacked"
    put fuzz_game_records "$(basename "$sav")" "$work/unpacked"
done
for report in "$work"/*.Report.*; do
    put fuzz_hotseat_files "report-${report##*.}" "$report"
done

# What the client sends online: text command lines, and object records (the hex after UPDUNIT KIND).
n=0
while read -r command kind hex; do
    n=$((n + 1))
    mkdir -p "$seeds/fuzz_rule_input"
    if [[ $command == UPDUNIT ]]; then
        python3 -c "import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))" "$hex" \
            >"$seeds/fuzz_rule_input/played-$n-record-$kind"
    else
        printf '%s' "$command${kind:+ $kind}${hex:+ $hex}" >"$seeds/fuzz_rule_input/played-$n-$command"
    fi
done <"$work/online.txt"

# Pictures: two small ones, the graphic set, and the smallest set the format allows (one colour, every
# run as long as it can be).
put fuzz_pic WarReport.pic "$game/WarReport.pic"
put fuzz_pic CVLogo.pic "$game/CVLogo.pic"
put fuzz_pic Standard.Set "$game/Standard.Set"
convert -size 640x672 xc:'#3c6e2a' "$work/flat.png"
"$cvtool" pic from-png "$work/flat.png" "$work/Flat.Set"
put fuzz_pic Flat.Set "$work/Flat.Set"

# An install archive of a few real files.
"$cvtool" archive build --title "Corvane v1.81 German" "$work/game.cva" data/UnitNames.txt \
    "$game/Aldrich.Map" "$game/WarReport.pic" 2>/dev/null
put fuzz_archive built.cva "$work/game.cva"
# One entry of 10 MB in 10 KB: fuzz_archive runs with an allocation limit below it, so an extraction
# that holds a whole entry in memory fails there.
head -c $((10 << 20)) /dev/zero >"$work/Zeros.dat"
"$cvtool" archive build --title "Corvane v1.81 German" "$work/zeros.cva" "$work/Zeros.dat" 2>/dev/null
put fuzz_archive zeros.cva "$work/zeros.cva"

# Music: the two shortest generated pieces (the reader sees every block and event kind in them).
put fuzz_mds Victory.mds "$game/Victory.mds"
put fuzz_mds Credits.mds "$game/Credits.mds"

# The server's game core: turns played in fuzz_server_game's own scene, written in its input form.
python3 fuzz/server_game_seeds.py "$seeds/fuzz_server_game"

du -sh "$seeds"/*

# The installer's library check: a small program that needs the C library and zlib, stripped as the
# packages strip theirs.
printf 'int main(void) { return 0; }\n' >"$work/tiny.c"
cc -o "$work/tiny" "$work/tiny.c" -Wl,--no-as-needed -lz -s
put fuzz_elf_needed tiny "$work/tiny"
