// The graphic set shared by all windows and the conversion of 8-bit pictures for the screen.
#include "client_graphics.h"

#include "app_settings.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane {

ClientGraphics& Graphics() {
    static ClientGraphics graphics;
    return graphics;
}

void ClientGraphics::EnsureLoaded() {
    if (sprites.AnyCut())
        return;
    Reload();
}

void ClientGraphics::Reload() {
    const GraphicSetChoice choice =
        ChooseGraphicSet(ReadSetting("Settings", "GraphicSet", kDefaultGraphicSet));
    if (choice.storeBack)
        WriteSetting("Settings", "GraphicSet", choice.fileName);
    LoadGraphicSet(choice.fileName, palette, sprites);
}

const Palette& ClientGraphics::Colours() const {
    static const Palette kBlack{};
    return palette.Exists() ? palette.Colours() : kBlack;
}

void ToScreenImage(const PicImage& picture, QImage& image) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    std::array<QRgb, 256> lut{};
    const Palette& table = picture.ColourTable();
    for (std::size_t i = 0; i < lut.size(); ++i)
        lut[i] = qRgb(table[i].r, table[i].g, table[i].b);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = picture.Row(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = lut[src[x]];
    }
}

QImage ToScreenImage(const PicImage& picture) {
    QImage image;
    if (!picture.Empty())
        ToScreenImage(picture, image);
    return image;
}

void DrawCrisp(QPainter& painter, const QImage& image, const QRect& target) {
    if (image.isNull() || target.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int tw = qRound(target.width() * dpr);
    const int th = qRound(target.height() * dpr);
    const int w = image.width();
    const int h = image.height();
    // Whole multiples, or so little past one that at most every eighth pixel is doubled: pixel for
    // pixel, no blending at all.
    const int whole = std::min(tw / w, th / h);
    if (whole >= 1 && tw * 8 <= whole * w * 9 && th * 8 <= whole * h * 9) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image);
        return;
    }
    // Between whole multiples: blown up by whole pixels past the target, then smoothed down to it, so
    // every picture pixel keeps a sharp core and only its border is blended.
    const int k = std::clamp(static_cast<int>(std::ceil(std::max(qreal(tw) / w, qreal(th) / h))), 1, 8);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (k == 1)
        painter.drawImage(target, image);
    else
        painter.drawImage(target, image.scaled(k * w, k * h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace corvane
