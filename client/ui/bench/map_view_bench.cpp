// The map view's drawing costs: a full back-buffer redraw at 1920 x 1080 with 2,000 objects in the
// window, and one paint's step from the back buffer to the screen image. Target: a full redraw under 2 ms.
#include "game/testing/test_support.h"
#include "ui/battlefield_painter.h"
#include "ui/client_graphics.h"

#include "pictures/graphic_set.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace corvane {
namespace {

// A set whose sprites have keys and transparent pixels, so every put does its real per-pixel work.
const SpriteTables& BenchSprites() {
    static const SpriteTables tables = [] {
        Palette colours{};
        for (int i = 0; i < 256; ++i)
            colours[static_cast<std::size_t>(i)] = {
                static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
        PicImage set(kGraphicSetWidth, kGraphicSetHeight, colours);
        for (int y = 0; y < kGraphicSetHeight; ++y)
            for (int x = 0; x < kGraphicSetWidth; ++x)
                set.Row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 240 + 2);
        set.Row(kRecolourKeyPixel.y)[kRecolourKeyPixel.x] = 250;
        set.Row(kTransparentKeyPixel.y)[kTransparentKeyPixel.x] = 251;
        for (int z = 0; z < kZoomLevelCount; ++z)
            for (int k = 0; k < kObjectSpriteCount; ++k) {
                const SetPoint p = ObjectSpritePosition(z, k);
                const int s = CellSize(z);
                set.FillRect(p.x, p.y, s, s / 4, 251);
                set.FillRect(p.x + s / 4, p.y + s / 2, s / 2, s / 4, 250);
            }
        SpriteTables t;
        t.ReadSwatches(set);
        t.CutSprites(set);
        return t;
    }();
    return tables;
}

struct Scene {
    CCorvane95Doc doc;
    ViewGeometry view;
    PicImage back;

    Scene() {
        test::CreatePinnedMap(doc, {200, 200, true, true, 10, "", ""});
        static constexpr const char* kNames[kPlayerSlots] = {"Anna",  "Bert", "Carl",  "Dora", "Emil",
                                                             "Frida", "Gero", "Hanna", "Ida",  "Jan"};
        for (int i = 0; i < kPlayerSlots; ++i)
            doc.players[static_cast<std::size_t>(i)].SetName(kNames[i]);
        // 60 x 33 cells at 32 pixels: 1920 x 1056, the whole screen.
        view.map = {200, 200, true, true};
        view.mapX = 60;
        view.mapY = 33;
        view.zoom = 0;
        // 2,000 objects on the 1,980 cells of the window: twenty cells hold two.
        for (int i = 0; i < 2000; ++i) {
            static constexpr int kTypes[] = {11, 17, 22, 14, 4, 2, 31, 15, 36, 12, 1, 27};
            const int type = kTypes[i % 12];
            auto o = MakeObject(KindOfType(static_cast<std::uint8_t>(type)));
            o->type = static_cast<std::uint8_t>(type);
            o->owner = static_cast<std::uint8_t>(i % kPlayerSlots);
            o->x = static_cast<std::uint8_t>(i % 60);
            o->y = static_cast<std::uint8_t>((i / 60) % 33);
            doc.AddObject(std::move(o));
        }
        back = PicImage(static_cast<std::uint16_t>(60 * 32), static_cast<std::uint16_t>(33 * 32), Palette{});
    }
};

void BM_FullRedraw1080p(benchmark::State& state) {
    Scene scene;
    BattlefieldPainter painter(scene.doc, BenchSprites());
    DrawState draw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(painter.DrawAll(scene.back, scene.view, draw));
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(scene.doc.objects.Size());
}
BENCHMARK(BM_FullRedraw1080p)->Unit(benchmark::kMillisecond);

void BM_BackBufferToScreenImage1080p(benchmark::State& state) {
    Scene scene;
    BattlefieldPainter painter(scene.doc, BenchSprites());
    painter.DrawAll(scene.back, scene.view, {});
    QImage screen;
    for (auto _ : state) {
        ToScreenImage(scene.back, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_BackBufferToScreenImage1080p)->Unit(benchmark::kMillisecond);

// The whole paint: the screen image, then stretched over a 1920 x 1080 window (a little more than the
// back buffer, so the in-between scaling runs).
void BM_PaintToWindow1080p(benchmark::State& state) {
    Scene scene;
    BattlefieldPainter painter(scene.doc, BenchSprites());
    painter.DrawAll(scene.back, scene.view, {});
    QImage screen;
    QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ToScreenImage(scene.back, screen);
        QPainter p(&window);
        DrawCrisp(p, screen, window.rect());
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_PaintToWindow1080p)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane
