// The map view's drawing costs at 1920 x 1080. Targets: a full back-buffer redraw under 1 ms, with
// 2,000 and with 20,000 objects in the window; a paint of the whole view into its window under 1 ms
// and at most twice a plain fill of the same window (BM_PlainFillWindow1080p, the reference).
#include "game/testing/test_support.h"
#include "ui/battlefield_painter.h"
#include "ui/client_graphics.h"
#include "ui/corvane95_view.h"

#include "pictures/graphic_set.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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

    explicit Scene(int objects = 2000) {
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
        // The objects spread over the 1,980 cells of the window, cell by cell.
        for (int i = 0; i < objects; ++i) {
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

void BM_FullRedraw20000Objects(benchmark::State& state) {
    Scene scene(20000);
    BattlefieldPainter painter(scene.doc, BenchSprites());
    DrawState draw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(painter.DrawAll(scene.back, scene.view, draw));
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(scene.doc.objects.Size());
}
BENCHMARK(BM_FullRedraw20000Objects)->Unit(benchmark::kMillisecond);

// The window benchmarks need an application; the view keeps its settings in a folder of its own. Both
// live until the process ends, which takes them down with it.
void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "corvane_ui_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    Graphics().sprites = BenchSprites();
}

// A plain fill of a 1920 x 1080 window through the same paint path: what any paint costs at least.
class FilledWindow : public QWidget {
public:
    FilledWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 90, 30));
    }
};

void BM_PlainFillWindow1080p(benchmark::State& state) {
    EnsureApplication();
    FilledWindow window;
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        window.repaint();
    state.counters["width"] = window.width();
    state.counters["height"] = window.height();
}
BENCHMARK(BM_PlainFillWindow1080p)->Unit(benchmark::kMillisecond);

// The scene's map view in a 1920 x 1080 window on screen, painted once.
struct ShownView {
    ShownView() {
        view.resize(1920, 1080);
        view.show();
        QApplication::processEvents();
        view.repaint();
    }
    bool ready = (EnsureApplication(), true); // the application before the view, a widget
    Scene scene;
    CCorvane95View view{scene.doc};
};

// The map view of 60 x 33 cells painted whole into its 1920 x 1080 window, as after a blink or a key:
// the cursor cell drawn again, then the whole view converted into the window.
void BM_PaintViewWindow1080p(benchmark::State& state) {
    ShownView shown;
    CCorvane95View& view = shown.view;
    for (auto _ : state)
        view.repaint();
    state.counters["width"] = view.width();
    state.counters["height"] = view.height();
    state.counters["cells_across"] = view.Geometry().mapX;
}
BENCHMARK(BM_PaintViewWindow1080p)->Unit(benchmark::kMillisecond);

// The same after the map scrolled by a cell: every cell drawn again and the whole view converted.
void BM_PaintScrolledViewWindow1080p(benchmark::State& state) {
    ShownView shown;
    CCorvane95View& view = shown.view;
    int step = 0;
    for (auto _ : state) {
        view.CentreOn(30 + (step++ & 1), 16);
        view.repaint();
    }
}
BENCHMARK(BM_PaintScrolledViewWindow1080p)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane
