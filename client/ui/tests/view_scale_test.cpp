// The map view on a screen of twice the density (Qt's scale factor 2, offscreen): the same cells as on
// an ordinary screen, drawn at the screen's full resolution with whole pixels, nothing blended.
#include "game/testing/test_support.h"
#include "test_graphics.h"

#include "ui/client_graphics.h"
#include "ui/corvane95_view.h"

#include <QApplication>
#include <QBackingStore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

class ViewScaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        config_ = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
        // The factor must be in place before the application exists.
        qputenv("QT_SCALE_FACTOR", "2");
        static int argc = 1;
        static char name[] = "view_scale_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        test::UseTestGraphics();
    }

    void SetUp() override {
        test::CreatePinnedMap(doc, {120, 80, true, true, 10, "", ""});
        doc.players[0].SetName("Anna");
        doc.localPlayer = 0;
        for (int i = 0; i < 40; ++i) {
            auto unit = std::make_unique<Unit>();
            unit->type = static_cast<std::uint8_t>(11 + i % 19);
            unit->owner = static_cast<std::uint8_t>(i % 3);
            unit->x = static_cast<std::uint8_t>(i * 7 % 20);
            unit->y = static_cast<std::uint8_t>(i * 3 % 11);
            doc.AddObject(std::move(unit));
        }
    }

    static QTemporaryDir* config_;
    CCorvane95Doc doc;
};

QTemporaryDir* ViewScaleTest::config_ = nullptr;

// Not blurred: every colour on the screen is a colour of the back buffer.
void ExpectOnlyBackBufferColours(CCorvane95View& view) {
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), view.size() * 2);
    const PicImage& back = view.BackBuffer();
    std::set<QRgb> drawn;
    for (const std::uint8_t p : back.Pixels()) {
        const Rgb c = back.ColourTable()[p];
        drawn.insert(qRgb(c.r, c.g, c.b));
    }
    for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_TRUE(drawn.count(row[x] | 0xff000000u)) << x << "," << y;
    }
}

TEST_F(ViewScaleTest, TheViewDrawsEveryDevicePixelWithWholeSpritePixels) {
    CCorvane95View view(doc);
    view.resize(640, 360);
    view.show();
    QApplication::processEvents();
    view.repaint();
    ASSERT_EQ(view.devicePixelRatioF(), 2.0);
    // As many cells as at the ordinary density, so panels, text and zoom steps keep their size.
    EXPECT_EQ(view.Geometry().mapX, 20);
    EXPECT_EQ(view.Geometry().zoom, 0); // 64 device pixels a cell: the 32-pixel sprites, doubled
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(1280, 720));
    EXPECT_EQ(view.ScreenImage().size(), QSize(1280, 720));
    EXPECT_EQ(shown, view.ScreenImage().convertToFormat(QImage::Format_RGB32));

    // Every back-buffer pixel is exactly two device pixels wide, and nothing is blended.
    ASSERT_EQ(view.BackBuffer().Width(), 640);
    ExpectOnlyBackBufferColours(view);
    for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); x += 2)
            ASSERT_EQ(row[x], row[x + 1]) << x << "," << y;
    }

    // Zoom steps change the cells across by as many as at the ordinary density. At 31 cells a cell is
    // 20 client pixels but 41 device pixels wide: the 32-pixel sprites, stretched without blending.
    for (int i = 0; i < 5; ++i)
        view.ZoomOut();
    view.repaint();
    EXPECT_EQ(view.Geometry().mapX, 31);
    EXPECT_EQ(view.Geometry().zoom, 0);
    EXPECT_EQ(view.ScreenImage().size(), QSize(1280, 720));
    ExpectOnlyBackBufferColours(view);
}

// The map goes straight into the window's backing store, at the view's place there and only where a
// paint goes: the same pixels as the view's own picture, and stale ones elsewhere left alone.
TEST_F(ViewScaleTest, TheViewPaintsStraightIntoItsPlaceInTheWindow) {
    QWidget window;
    window.resize(700, 420);
    CCorvane95View view(doc, &window);
    view.setGeometry(13, 7, 640, 360);
    window.show();
    QApplication::processEvents();
    window.repaint();
    // The window's picture as the last paint left it (a paint may wrap it anew).
    const auto store = [&window] { return dynamic_cast<QImage*>(window.backingStore()->paintDevice()); };
    ASSERT_NE(store(), nullptr);
    QImage shown = view.ScreenImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    const QPoint place(26, 14);
    QImage inStore = store()->copy(QRect(place, shown.size())).convertToFormat(QImage::Format_RGB32);
    inStore.setDevicePixelRatio(1);
    EXPECT_EQ(inStore, shown);

    store()->fill(Qt::magenta);
    view.repaint(QRect(100, 50, 40, 30));
    const QImage& after = *store();
    const QRect painted(place + QPoint(200, 100), QSize(80, 60));
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb expected =
                painted.contains(x, y) ? shown.pixel(QPoint(x, y) - place) : qRgb(255, 0, 255);
            ASSERT_EQ(after.pixel(x, y) | 0xff000000u, expected) << x << "," << y;
        }
}

} // namespace
} // namespace corvane
