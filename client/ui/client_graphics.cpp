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
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
}

} // namespace corvane
