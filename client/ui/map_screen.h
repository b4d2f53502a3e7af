// The map view's picture in the screen's own pixels: the 8-bit back buffer converted to 32-bit colour
// and stretched with whole pixels to the view's size in device pixels, painted straight into the image a
// paint goes to; and, for devices that need a picture to copy, a converted picture kept in step with the
// back buffer piece by piece.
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
    // Fits the screen to the view (in device pixels, with their ratio to the view's own) for a back
    // buffer of the given size; when anything changed, all of the view counts as changed.
    void Fit(QSize devicePixels, qreal pixelRatio, QSize backBuffer);
    bool Fitted() const { return !deviceSize_.isEmpty(); }
    QSize DeviceSize() const { return deviceSize_; }
    // A rectangle of the back buffer (in its pixels) was drawn since the last TakeChanged.
    void Touch(const QRect& backRect);
    void TouchAll();
    // The part of the view (in its own pixels) that changed since the last call: what was touched, or all
    // of it after a new fit or new colours.
    QRect TakeChanged(const PicImage& back);

    // Paints a rectangle of the view (in device pixels) into an image of opaque 32-bit pixels (RGB32 or
    // either ARGB32), with the view's top left corner at the given pixel of the image.
    void Paint(const PicImage& back, QImage& target, QPoint at, const QRect& deviceRect);
    // The whole view as a picture of its own (RGB32, with the view's pixel ratio), brought up to date.
    const QImage& Image(const PicImage& back);
    // The part of the view (in its own pixels) that shows a rectangle of the back buffer.
    QRect ViewRect(const QRect& backRect) const;

    // The back-buffer pixel each device pixel shows along one axis: nearest neighbour in 16.16 fixed
    // point, sampled at pixel centres, as the screen image was always stretched, so that frames look
    // as they did; whole multiples repeat every pixel equally.
    static std::vector<int> SourceIndices(int sourceSize, int targetSize);

private:
    // The device pixels showing back-buffer pixels [from, to) along one axis.
    static std::pair<int, int> Span(const std::vector<int>& first, int from, int to);
    // The device pixels showing a rectangle of the back buffer.
    QRect DeviceRect(const QRect& backRect) const;
    // Takes the back buffer's colours; a change makes all of the view change.
    void FollowColours(const Palette& colours);
    void SetAllStale(bool all);

    qreal ratio_ = 1;
    QSize deviceSize_;
    QSize backSize_;
    std::vector<int> sourceColumn_, sourceRow_; // per device column / row
    std::vector<int> firstColumn_, firstRow_;   // per back-buffer column / row, and one past the end
    bool identityColumns_ = false;
    std::array<QRgb, 256> lut_{};
    Palette colours_{};
    bool coloursTaken_ = false;
    // What changed since TakeChanged, in the view's own pixels.
    QRect changed_;
    bool changedAll_ = true;
    // The kept picture and the back-buffer rectangles it lacks; made on first use only.
    QImage image_;
    QRegion stale_;
    bool staleAll_ = true;
};

} // namespace corvane
