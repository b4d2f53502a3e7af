// The graphic set shared by all windows and the conversion of 8-bit pictures for the screen.
#include "client_graphics.h"

#include "app_settings.h"

#include <QPainter>

namespace corvane {

ClientGraphics& Graphics() {
    static ClientGraphics graphics;
    return graphics;
}

void ClientGraphics::EnsureLoaded() {
    if (sprites.AnyCut())
        return;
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
    // Whole multiples of the picture stay sharp pixel for pixel; only the rest of the way to the
    // target size is smoothed, so cells never come out unevenly wide.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int tw = qRound(target.width() * dpr);
    const int th = qRound(target.height() * dpr);
    const int k = std::max(1, std::min(tw / image.width(), th / image.height()));
    if (tw == k * image.width() && th == k * image.height()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (k == 1) {
        painter.drawImage(target, image);
    } else {
        painter.drawImage(target, image.scaled(k * image.width(), k * image.height(), Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation));
    }
}

} // namespace corvane
