// The map view's picture in the screen's own pixels: a 32-bit image of the view's size in device pixels,
// kept in step with the 8-bit back buffer piece by piece, so that a paint only copies it 1:1.
#pragma once

#include "pictures/pic_image.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <vector>

namespace corvane {

class MapScreen {
public:
    // Sizes the image to the view (in device pixels, with their ratio to the view's own) for a back
    // buffer of the given size; when anything changed, all of it is converted on the next Convert.
    void Fit(QSize devicePixels, qreal pixelRatio, QSize backBuffer);
    // A rectangle of the back buffer (in its pixels) was drawn since the last Convert.
    void Touch(const QRect& backRect);
    void TouchAll() { all_ = true; }
    // Converts what was touched onto the image; returns the part of the view (in its own pixels) that
    // changed.
    QRect Convert(const PicImage& back);

    const QImage& Image() const { return image_; }
    // The part of the view (in its own pixels) that shows a rectangle of the back buffer.
    QRect ViewRect(const QRect& backRect) const;

    // The back-buffer pixel each device pixel shows along one axis: nearest neighbour in 16.16 fixed
    // point, sampled at pixel centres, as the screen image was always stretched, so that frames look
    // as they did; whole multiples repeat every pixel equally.
    static std::vector<int> SourceIndices(int sourceSize, int targetSize);

private:
    // The device pixels showing back-buffer pixels [from, to) along one axis.
    static std::pair<int, int> Span(const std::vector<int>& first, int from, int to);
    void ConvertRect(const PicImage& back, const QRect& backRect);

    QImage image_;
    qreal ratio_ = 1;
    QSize backSize_;
    std::vector<int> sourceColumn_, sourceRow_; // per device column / row
    std::vector<int> firstColumn_, firstRow_;   // per back-buffer column / row, and one past the end
    bool identityColumns_ = false;
    std::array<QRgb, 256> lut_{};
    Palette colours_{};
    QRegion touched_;
    bool all_ = true;
};

} // namespace corvane
