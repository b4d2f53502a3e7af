// Transparent pieces of the dialog pictures.
#include "picture_pieces.h"

#include "dialog_support.h"

namespace corvane {

QRgb PieceKey(const std::string& file) {
    // Palette entry 0 of the cached picture becomes an opaque RGB value; `qRgb` sets alpha to 255.
    const Rgb key = CachedPicture(file).ColourTable()[0];
    return qRgb(key.r, key.g, key.b);
}

void DrawPieceTransparent(QImage& scene, const QImage& piece, int x, int y, QRgb key) {
    // Other formats are converted so `setPixel` takes QRgb values directly. This replaces the
    // caller's `scene` with the converted copy.
    if (scene.format() != QImage::Format_RGB32 && scene.format() != QImage::Format_ARGB32)
        scene = scene.convertToFormat(QImage::Format_RGB32);
    for (int py = 0; py < piece.height(); ++py) {
        const int sy = y + py;
        if (sy < 0 || sy >= scene.height())
            continue;
        for (int px = 0; px < piece.width(); ++px) {
            const int sx = x + px;
            const QRgb c = piece.pixel(px, py);
            // Only RGB is compared, with alpha masked off on both sides. Pixels that would land
            // outside the scene are skipped, so negative x or y clips the piece.
            if (sx < 0 || sx >= scene.width() || (c & 0xFFFFFF) == (key & 0xFFFFFF))
                continue;
            scene.setPixel(sx, sy, c);
        }
    }
}

} // namespace corvane
