// Path finding across the largest battlefield, its occupancy grid, and the fight computation. Targets:
// the worst far search (worst_us of BM_FindPathFarTargets) at most 0.5 ms; the grid after a move far
// cheaper than a new one. The search's landmark tables, drawn by the first far search on a battlefield
// for each of walking and sailing units, are timed on their own.
#include "game/editor/map_painter.h"
#include "game/model/corvane95_doc.h"
#include "game/play/attack_commands.h"
#include "game/rules/combat.h"
#include "game/rules/kept_occupancy.h"
#include "game/rules/path_finding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace corvane;

// A 252 x 252 battlefield with lakes, mountains, forests, deserts and snow, six mountain ridges with a
// pass every 24 cells, a road across, and 1,500 units (or as many as asked) of nine other players whose
// zones a route must respect; a Tiger of player 0 in the middle looks for routes to a set of targets.
struct Battlefield {
    CCorvane95Doc doc;
    SeededRandom random{77};
    FixedClock clock{1700000000};
    SilentReportPort reports;
    SilentUserPort user;
    OfflineLink offline;
    PlaySession ctx{doc, {user, offline, reports}, random, clock};
    SteadyTicks ticks;
    Unit* soldier = nullptr;
    std::vector<Cell> nearTargets; // within a turn's reach, as "Geh zu" offers them (up to 22 cells)
    std::vector<Cell> farTargets;  // anywhere on the battlefield

    explicit Battlefield(int units = 1500) {
        doc.NewGame(clock.Now(), random);
        doc.CreateMap({.width = 252, .height = 252}, random);
        MapPainter painter(doc, random);
        doc.playerCount = 10;
        for (int p = 0; p < 10; ++p) {
            doc.players[static_cast<std::size_t>(p)].Reset("General", 0);
            doc.players[static_cast<std::size_t>(p)].SetStatus(kStatusBaseEstablished);
        }
        doc.localPlayer = 0;
        painter.brushSize = 7;
        for (int i = 0; i < 900; ++i) {
            painter.tool =
                static_cast<PaintTool>(std::array{2, 3, 5, 5, 6, 7}[static_cast<std::size_t>(i % 6)]);
            painter.PaintAt(random.Below(252), random.Below(252));
        }
        // Mountain ranges across the map, each with a pass every 24 cells.
        for (int ridge = 0; ridge < 6; ++ridge) {
            const int x = 20 + ridge * 40;
            for (int y = 0; y < 252; ++y)
                if (y % 24 > 2)
                    doc.SetTile(x, y, 28);
        }
        for (int x = 0; x < 252; ++x)
            doc.SetTile(x, 126, 36); // a road across the middle
        for (int i = 0; i < units; ++i) {
            const int owner = 1 + i % 9;
            CreateUnit(doc, owner, 11 + i % 19, random.Below(252), random.Below(252));
        }
        doc.SetTile(126, 126, 36);
        soldier = &CreateUnit(doc, 0, 22, 126, 126);
        soldier->moves = 250;
        // Targets in every direction; blocked and unreachable ones among them, as players click.
        for (int i = 0; i < 64; ++i) {
            nearTargets.push_back({static_cast<std::uint8_t>(126 - 22 + random.Below(45)),
                                   static_cast<std::uint8_t>(126 - 22 + random.Below(45))});
            farTargets.push_back(
                {static_cast<std::uint8_t>(random.Below(252)), static_cast<std::uint8_t>(random.Below(252))});
        }
    }
};

Battlefield& Field() {
    static Battlefield field;
    return field;
}

// Each iteration searches every target once; the counters give the median and the worst single search
// (the fastest of the iterations for each target, so other load on the machine does not count).
void FindPathTargets(benchmark::State& state, const std::vector<Cell>& targets) {
    auto& f = Field();
    std::vector<double> best(targets.size(), 1e18);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto began = std::chrono::steady_clock::now();
            auto path = FindPath(f.doc, f.doc.localPlayer, *f.soldier, targets[i].x, targets[i].y, f.ticks);
            const auto took =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began);
            benchmark::DoNotOptimize(path);
            best[i] = std::min(best[i], took.count());
            found += path ? 1 : 0;
        }
    }
    auto sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = sorted.back();
    state.counters["targets"] = static_cast<double>(targets.size());
    state.counters["found"] = found;
}
void BM_FindPathNearTargets(benchmark::State& state) {
    FindPathTargets(state, Field().nearTargets);
}
void BM_FindPathFarTargets(benchmark::State& state) {
    FindPathTargets(state, Field().farTargets);
}
BENCHMARK(BM_FindPathNearTargets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPathFarTargets)->Unit(benchmark::kMillisecond);

// A typical "Geh zu": a target within a turn's reach (here 12 cells away).
void BM_FindPathNear(benchmark::State& state) {
    auto& f = Field();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPath(f.doc, f.doc.localPlayer, *f.soldier, 138, 130, f.ticks));
}
BENCHMARK(BM_FindPathNear)->Unit(benchmark::kMicrosecond);

// The landmark tables for units that walk, drawn afresh.
void BM_PathLandmarksDraw(benchmark::State& state) {
    auto& f = Field();
    OccupancyGrid grid;
    grid.Rebuild(f.doc, 0);
    std::array<std::uint8_t, 256> tileCost{};
    for (std::size_t t = 0; t < tileCost.size(); ++t)
        tileCost[t] = static_cast<std::uint8_t>(
            RouteCost(f.soldier->type, TerrainClassOfTile(static_cast<TileCode>(t))));
    for (auto _ : state) {
        PathLandmarks tables;
        benchmark::DoNotOptimize(tables.Prepare(f.doc, grid, tileCost));
    }
}
BENCHMARK(BM_PathLandmarksDraw)->Unit(benchmark::kMillisecond);

// The same battlefield with 20,000 units.
Battlefield& CrowdedField() {
    static Battlefield field(20000);
    return field;
}

// The occupancy grid built afresh, as every search once did first.
void OccupancyRebuild(benchmark::State& state, Battlefield& f) {
    OccupancyGrid grid;
    for (auto _ : state) {
        grid.Rebuild(f.doc, 0);
        benchmark::DoNotOptimize(grid.At(5, 5));
    }
    state.counters["objects"] = static_cast<double>(f.doc.objects.Size());
}
void BM_OccupancyRebuild(benchmark::State& state) {
    OccupancyRebuild(state, Field());
}
void BM_OccupancyRebuild20000Objects(benchmark::State& state) {
    OccupancyRebuild(state, CrowdedField());
}
BENCHMARK(BM_OccupancyRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OccupancyRebuild20000Objects)->Unit(benchmark::kMicrosecond);

// The kept grid after one unit stepped, as it is brought up to date before the next search.
void OccupancyKeptAfterAStep(benchmark::State& state, Battlefield& f) {
    KeptOccupancy kept;
    kept.For(f.doc, 0);
    Unit& walker = CreateUnit(f.doc, 3, 11, 60, 60);
    int step = 0;
    for (auto _ : state) {
        walker.x = static_cast<std::uint8_t>(60 + (++step & 1));
        f.doc.ObjectChanged(walker);
        benchmark::DoNotOptimize(kept.For(f.doc, 0).At(5, 5));
    }
    f.doc.RemoveObject(&walker);
    state.counters["objects"] = static_cast<double>(f.doc.objects.Size());
}
void BM_OccupancyKeptAfterAStep(benchmark::State& state) {
    OccupancyKeptAfterAStep(state, Field());
}
void BM_OccupancyKeptAfterAStep20000Objects(benchmark::State& state) {
    OccupancyKeptAfterAStep(state, CrowdedField());
}
BENCHMARK(BM_OccupancyKeptAfterAStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OccupancyKeptAfterAStep20000Objects)->Unit(benchmark::kMicrosecond);

void BM_ResolveCombat(benchmark::State& state) {
    auto& f = Field();
    Unit& attacker = CreateUnit(f.doc, 0, 27, 100, 100);
    Unit& defender = CreateUnit(f.doc, 1, 23, 101, 100);
    for (auto _ : state) {
        const CombatReport r = ResolveCombat(f.ctx, attacker, defender, false);
        benchmark::DoNotOptimize(r);
    }
    f.doc.RemoveObject(&attacker);
    f.doc.RemoveObject(&defender);
}
BENCHMARK(BM_ResolveCombat)->Unit(benchmark::kMicrosecond);

} // namespace
