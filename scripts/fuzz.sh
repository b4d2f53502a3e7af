#!/usr/bin/env bash
# Builds the libFuzzer targets and runs them:
#   scripts/fuzz.sh TARGET [SECONDS]   one target (default 600 s)
#   scripts/fuzz.sh all [SECONDS]      every target in turn, SECONDS each (default 60), then a summary
#   scripts/fuzz.sh seeds              regenerates fuzz/seeds/ from files our own tools make
# The corpus grows in fuzz-corpus/TARGET (not committed), starting from fuzz/seeds/TARGET.
# Crashes land in fuzz-corpus/TARGET-crashes/; turn each into a test of its module.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/fuzz.sh TARGET|all [SECONDS] | scripts/fuzz.sh seeds"
what=${1:?$usage}

# The largest input each target is given: room for its biggest real file and some growth. A graphic
# set is at least 13.6 KB even when every run is as long as the format allows.
max_len() {
    case $1 in
        fuzz_pic) echo 393216 ;;
        fuzz_map_file | fuzz_map_grid) echo 131072 ;;
        fuzz_saved_game | fuzz_game_records) echo 65536 ;;
        fuzz_archive) echo 16384 ;;
        fuzz_elf_needed) echo 65536 ;;
        fuzz_mds) echo 65536 ;;
        *) echo 4096 ;;
    esac
}

# The archive reader holds a few buffers whatever an entry's size: one allocation of 8 MB fails it.
extra_flags() {
    case $1 in
        fuzz_archive) echo -malloc_limit_mb=8 ;;
    esac
}

all_targets() {
    for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp; done
}

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null

if [[ $what == seeds ]]; then
    exec bash fuzz/make-seeds.sh build/fuzz
fi

# One target: its corpus, its crash folder, its input limit. Prints libFuzzer's last status line.
run_target() {
    local target=$1 seconds=$2
    local corpus=fuzz-corpus/$target
    mkdir -p "$corpus" "$corpus-crashes"
    [[ -d fuzz/seeds/$target ]] && cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
    # shellcheck disable=SC2046 # the extra flags are words
    build/fuzz/fuzz/"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
        $(extra_flags "$target") -artifact_prefix="$corpus-crashes/" "$corpus"
}

if [[ $what != all ]]; then
    seconds=${2:-600}
    cmake --build build/fuzz -j"$(nproc)" --target "$what"
    run_target "$what" "$seconds"
    exit
fi

seconds=${2:-60}
mapfile -t targets < <(all_targets)
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]}"
mkdir -p fuzz-corpus
summary=()
failed=0
for target in "${targets[@]}"; do
    log=fuzz-corpus/$target.log
    status=ok
    run_target "$target" "$seconds" >"$log" 2>&1 || { status=CRASH; failed=1; }
    summary+=("$(printf '%-22s %-6s %s' "$target" "$status" "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)")")
done
printf '%s\n' "${summary[@]}"
exit $failed
