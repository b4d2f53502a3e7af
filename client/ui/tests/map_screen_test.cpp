// The map view's screen: the same picture the stretched screen image gave, in a picture of its own kept
// in step with the back buffer piece by piece, and painted into another image.
#include "ui/client_graphics.h"
#include "ui/map_screen.h"

#include "base/random_source.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace corvane {
namespace {

PicImage Noise(int width, int height, std::uint32_t seed) {
    Palette colours{};
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i / 2)};
    PicImage picture(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), colours);
    SeededRandom random(seed);
    for (auto& p : picture.Pixels())
        p = static_cast<std::uint8_t>(random.Below(256));
    return picture;
}

// What a paint put on the screen before: the whole picture converted, then stretched over the view.
QImage StretchedAsBefore(const PicImage& back, QSize view, qreal ratio) {
    QImage screen(view * ratio, QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::black);
    QPainter p(&screen);
    DrawCrisp(p, ToScreenImage(back), QRect(QPoint(0, 0), view));
    return screen;
}

QImage Converted(const PicImage& back, QSize view, qreal ratio) {
    MapScreen screen;
    screen.Fit(view * ratio, ratio, QSize(back.Width(), back.Height()));
    return screen.Image(back);
}

TEST(MapScreen, LooksAsTheStretchedScreenImageDid) {
    struct Case {
        int backWidth, backHeight, viewWidth, viewHeight;
        qreal ratio;
    } cases[] = {
        {320, 160, 320, 160, 1},     // pixel for pixel
        {1920, 1056, 1920, 1080, 1}, // 60 x 33 cells on a 1080p screen: a row doubled now and then
        {352, 224, 360, 240, 1},
        {640, 352, 640, 360, 2}, // a dense screen: every pixel twice, some rows three times
        {320, 160, 640, 320, 1}, // zoomed in twice
    };
    for (const Case& c : cases) {
        const PicImage back = Noise(c.backWidth, c.backHeight, 7);
        const QSize view(c.viewWidth, c.viewHeight);
        const QImage before = StretchedAsBefore(back, view, c.ratio);
        const QImage now = Converted(back, view, c.ratio);
        ASSERT_EQ(now.size(), before.size()) << c.backWidth << "x" << c.backHeight;
        EXPECT_EQ(now.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32))
            << c.backWidth << "x" << c.backHeight << " on " << c.viewWidth << "x" << c.viewHeight;
    }
}

TEST(MapScreen, PiecesTouchedAfterwardsCatchUpWithTheBackBuffer) {
    PicImage back = Noise(192, 96, 3);
    const QSize device(400, 210);
    MapScreen screen;
    screen.Fit(device, 1, QSize(192, 96));
    EXPECT_EQ(screen.TakeChanged(back), QRect(0, 0, 400, 210));
    screen.Image(back);
    EXPECT_EQ(screen.TakeChanged(back), QRect());
    // Two cells far apart and one on the edge change; only they are told.
    const QRect touched[] = {{0, 0, 32, 32}, {128, 64, 32, 32}, {160, 32, 32, 32}};
    for (const QRect& r : touched) {
        back.FillRect(r.x(), r.y(), r.width(), r.height(), static_cast<std::uint8_t>(r.x() + 1));
        screen.Touch(r);
    }
    const QRect changed = screen.TakeChanged(back);
    EXPECT_EQ(screen.Image(back), Converted(back, device, 1));
    for (const QRect& r : touched)
        EXPECT_TRUE(changed.contains(screen.ViewRect(r)));
    EXPECT_EQ(screen.ViewRect({0, 0, 192, 96}), QRect(0, 0, 400, 210));
}

// Painted straight into a larger image (a window's backing store) at an offset, piece by piece as a
// paint's clip comes: the same pixels as the screen's own picture, and nothing outside the pieces.
TEST(MapScreen, PaintsPiecesIntoAnotherImageAsItsOwnPicture) {
    struct Case {
        int backWidth, backHeight, viewWidth, viewHeight;
        qreal ratio;
    } cases[] = {{320, 160, 320, 160, 1}, {1920, 1056, 1920, 1080, 1}, {640, 352, 640, 360, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backWidth);
        const PicImage back = Noise(c.backWidth, c.backHeight, 11);
        const QSize device = QSize(c.viewWidth, c.viewHeight) * c.ratio;
        MapScreen screen;
        screen.Fit(device, c.ratio, QSize(back.Width(), back.Height()));
        const QImage own = screen.Image(back);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage window(device + QSize(50, 40), format);
            window.fill(Qt::magenta);
            const QPoint at(17, 29);
            // Pieces that start on a repeated row and on the last column, and one past the view's edge.
            const QRect pieces[] = {
                {0, 0, 40, 33}, {5, 33, device.width() - 5, 20}, {device.width() - 1, 60, 30, 9}};
            QRegion painted;
            for (const QRect& piece : pieces) {
                screen.Paint(back, window, at, piece);
                painted += piece & QRect(QPoint(0, 0), device);
            }
            for (int y = 0; y < window.height(); ++y)
                for (int x = 0; x < window.width(); ++x) {
                    const QPoint inView = QPoint(x, y) - at;
                    const QRgb expected =
                        painted.contains(inView) ? own.pixel(inView) : QColor(Qt::magenta).rgb();
                    ASSERT_EQ(window.pixel(x, y), expected) << x << "," << y << " format " << format;
                }
        }
    }
}

TEST(MapScreen, SourceIndicesRepeatEveryPixelAlikeAtWholeMultiples) {
    for (int k = 1; k <= 4; ++k) {
        const auto source = MapScreen::SourceIndices(480, 480 * k);
        for (int i = 0; i < 480 * k; ++i)
            ASSERT_EQ(source[static_cast<std::size_t>(i)], i / k) << k;
    }
}

} // namespace
} // namespace corvane
