// Loading the graphic set: decoding "Standard.Set" and cutting the sprite tables of all three zoom levels.
#include "pictures/graphic_set.h"
#include "pictures/pic_error.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace {

using namespace corvane;

const std::string kSetPath = std::string(CORVANE_GAME_DIR) + "/Standard.Set";

std::vector<std::uint8_t> SetBytes() {
    std::ifstream in(kSetPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoding alone; bytes processed are the decoded pixels.
void BM_DecodeStandardSet(benchmark::State& state) {
    const auto bytes = SetBytes();
    if (bytes.empty()) {
        state.SkipWithError("Standard.Set not built");
        return;
    }
    std::size_t pixels = 0;
    for (auto _ : state) {
        PicData pic = DecodePic(bytes, "Standard.Set");
        pixels = pic.pixels.size();
        benchmark::DoNotOptimize(pic.pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
}
BENCHMARK(BM_DecodeStandardSet)->Unit(benchmark::kMicrosecond);

// The whole load as the map view does it: read the file, decode, remap onto the shared palette, cut
// tiles, sprites and markers of the three zoom levels, read the swatches, free them again.
void BM_LoadGraphicSet(benchmark::State& state) {
    if (SetBytes().empty()) {
        state.SkipWithError("Standard.Set not built");
        return;
    }
    SharedPalette shared;
    SpriteTables tables;
    for (auto _ : state) {
        LoadGraphicSet(kSetPath, shared, tables);
        benchmark::DoNotOptimize(tables.Tile(2, 199).pixels.data());
        tables.FreeAll();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * kGraphicSetWidth * kGraphicSetHeight));
}
BENCHMARK(BM_LoadGraphicSet)->Unit(benchmark::kMicrosecond);

// Cutting alone, from a decoded set.
void BM_CutAllZoomLevels(benchmark::State& state) {
    const auto bytes = SetBytes();
    if (bytes.empty()) {
        state.SkipWithError("Standard.Set not built");
        return;
    }
    const PicImage set(DecodePic(bytes, "Standard.Set"));
    SpriteTables tables;
    for (auto _ : state) {
        tables.CutSprites(set);
        tables.ReadSwatches(set);
        benchmark::DoNotOptimize(tables.Tile(0, 0).pixels.data());
        tables.FreeAll();
    }
}
BENCHMARK(BM_CutAllZoomLevels)->Unit(benchmark::kMicrosecond);

} // namespace
