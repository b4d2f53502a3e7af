// Loading and storing a large game against plain zlib on the same bytes.
#include "base/clock.h"
#include "game/editor/map_painter.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_doc.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

using namespace corvane;

// A 252 x 252 battlefield with 5,000 objects: cities, mines and units in the mix a late game has.
struct LargeGame {
    CCorvane95Doc doc;
    // The fixed seed and clock make the same game, and so the same bytes, on every run.
    SeededRandom random{2024};
    FixedClock clock{1700000000};
    std::vector<std::uint8_t> stream;
    // Object section and grid bytes are joined into raw; packed is raw compressed once, as the
    // input for the inflate bench.
    std::vector<std::uint8_t> raw; // what zlib packs in the stream: the object section and the grid
    std::vector<std::uint8_t> packed;

    LargeGame() {
        doc.NewGame(clock.Now(), random);
        doc.CreateMap({.width = 252, .height = 252}, random);
        MapPainter painter(doc, random);
        // Some structure in the grid, as painted maps have.
        painter.brushSize = 6;
        // The tool cycles through the five listed values, each painted at a random spot with brush
        // size 6.
        for (int i = 0; i < 600; ++i) {
            painter.tool = static_cast<PaintTool>(std::array{2, 3, 5, 6, 7}[static_cast<std::size_t>(i % 5)]);
            painter.PaintAt(random.Below(252), random.Below(252));
        }
        for (int i = 0; i < 5000; ++i) {
            std::unique_ptr<GameObject> o;
            // Every tenth object is a city and the one after it a mine, so 500 cities, 500 mines
            // and 4,000 units in all.
            if (i % 10 == 0) {
                auto c = std::make_unique<City>();
                c->type = 1;
                c->SetName("Kieselau");
                // Only multiples of ten reach here, so population lies between 100 and 2,090.
                c->population = static_cast<std::uint16_t>(100 + i % 2000);
                o = std::move(c);
            } else if (i % 10 == 1) {
                o = std::make_unique<Mine>();
                o->type = 2;
            } else {
                auto u = std::make_unique<Unit>();
                // Unit types run from 11 to 43.
                u->type = static_cast<std::uint8_t>(11 + i % 33);
                u->moves = 14;
                o = std::move(u);
            }
            o->owner = static_cast<std::uint8_t>(i % 10);
            // Below(252) keeps each coordinate inside the grid and within a byte.
            o->x = static_cast<std::uint8_t>(random.Below(252));
            o->y = static_cast<std::uint8_t>(random.Below(252));
            o->strength = 8;
            doc.AddObject(std::move(o));
        }
        MemorySink out;
        SerializeGame(doc, out);
        stream = out.Bytes();

        raw = ObjectSectionBytes(doc.objects);
        raw.insert(raw.end(), doc.tiles.begin(), doc.tiles.end());
        packed = Compress(raw);
    }
};

LargeGame& Game() {
    // Built once on first use, which comes before any timed loop, so building the game is never
    // timed.
    static LargeGame game;
    return game;
}

void BM_StoreGame(benchmark::State& state) {
    auto& g = Game();
    for (auto _ : state) {
        MemorySink out;
        // Reserving the final size keeps buffer growth out of the measured serialization.
        out.Bytes().reserve(g.stream.size());
        SerializeGame(g.doc, out);
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.counters["streamBytes"] = static_cast<double>(g.stream.size());
}
BENCHMARK(BM_StoreGame)->Unit(benchmark::kMicrosecond);

// Loading into a fresh document, as opening a saved game does; freeing the game afterwards is not timed.
void BM_LoadGame(benchmark::State& state) {
    auto& g = Game();
    for (auto _ : state) {
        auto doc = std::make_unique<CCorvane95Doc>();
        MemorySource in(g.stream);
        SerializeGame(*doc, in);
        // Keeps the load from being optimized away by using a loaded object.
        benchmark::DoNotOptimize(doc->objects.First());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_ZlibDeflateSameBytes(benchmark::State& state) {
    auto& g = Game();
    for (auto _ : state)
        benchmark::DoNotOptimize(Compress(g.raw).data());
    state.counters["rawBytes"] = static_cast<double>(g.raw.size());
}
BENCHMARK(BM_ZlibDeflateSameBytes)->Unit(benchmark::kMicrosecond);

void BM_ZlibInflateSameBytes(benchmark::State& state) {
    auto& g = Game();
    std::vector<std::uint8_t> out(g.raw.size());
    for (auto _ : state) {
        // Reset each round, because uncompress writes the length it produced into size.
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, g.packed.data(), static_cast<uLong>(g.packed.size()));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ZlibInflateSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace
