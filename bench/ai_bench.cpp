// Computer players: the time one computer turn takes on a 252 x 252 battlefield shared by ten computer
// players of one level, thirty rounds into the game (armies out, cities founded). Target: "Schwer" under
// 100 ms a turn (the mean of BM_ComputerTurn/3).
#include "game/ai/ai_match.h"
#include "game/formats/map_file.h"
#include "shipped_maps.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace corvane;

// The continent of the first shipped battlefield, drawn at the largest size with room for ten.
const std::string& BigBattlefield() {
    static const std::string path = [] {
        auto recipe = assetgen::maps::ShippedRecipes().front();
        recipe.width = 252;
        recipe.height = 252;
        recipe.citySites = 420;
        recipe.resources = 480;
        recipe.roads = 60;
        assetgen::maps::MapRandom random(recipe.seed);
        CCorvane95Map map;
        assetgen::maps::GenerateMap(recipe, map, random);
        const auto file = std::filesystem::temp_directory_path() / "corvane_ai_bench.Map";
        SaveMapFile(map, file.string());
        return file.string();
    }();
    return path;
}

void BM_ComputerTurn(benchmark::State& state) {
    const auto level = static_cast<AiLevel>(state.range(0));
    constexpr int kWarmUpRounds = 30;
    AiMatch match({BigBattlefield(), CORVANE_GAME_DIR, std::vector<AiLevel>(10, level), 7, kMaxMatchTurns});
    while (match.doc.turnNumber < kWarmUpRounds && match.PlayTurn()) {
    }
    double worst = 0;
    for (auto _ : state) {
        const int seat = match.doc.localPlayer;
        const double before = match.Result().seats[static_cast<std::size_t>(seat)].turnSeconds;
        if (!match.PlayTurn()) {
            state.SkipWithError("the game ended during the measurement");
            break;
        }
        const double took = match.Result().seats[static_cast<std::size_t>(seat)].turnSeconds - before;
        worst = std::max(worst, took);
        state.SetIterationTime(took);
    }
    state.SetLabel(std::string(AiLevelName(level)));
    state.counters["worst_ms"] = worst * 1000;
    state.counters["objects"] = static_cast<double>(match.doc.objects.Size());
}
BENCHMARK(BM_ComputerTurn)
    ->DenseRange(static_cast<int>(AiLevel::Easy), static_cast<int>(AiLevel::Hard))
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

} // namespace
