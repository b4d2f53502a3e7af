// Converting the map view's back buffer to the screen's pixels: into the image a paint goes to, or into a
// picture of the view's own.
#include "map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

// Builds one entry per target pixel. A non-positive size on either side returns all zeros, or
// nothing at all when the target size is not positive. For 2 source pixels stretched to 4, the
// result is [0, 0, 1, 1]; for 3 squeezed to 2, it is [0, 2].
std::vector<int> MapScreen::SourceIndices(int sourceSize, int targetSize) {
    std::vector<int> source(static_cast<std::size_t>(std::max(0, targetSize)), 0);
    if (sourceSize <= 0 || targetSize <= 0)
        return source;
    const double step = static_cast<double>(sourceSize) / targetSize;
    const auto fixedStep = static_cast<std::uint32_t>(65536 * step);
    // Starts half a step in, less one unit, so that a centre falling exactly on a pixel boundary
    // rounds down. For step 0.5 this gives 16383, which is index 0.
    auto at = static_cast<std::uint32_t>(std::ceil(0.5 * step * 65536) - 1);
    for (int& s : source) {
        // The clamp keeps every index inside the source, whatever the rounding of the fixed-point
        // step.
        s = std::min(static_cast<int>(at >> 16), sourceSize - 1);
        at += fixedStep;
    }
    return source;
}

namespace {

// For every source pixel (and one past the last), the first target pixel that shows it or a later one.
std::vector<int> FirstTargets(const std::vector<int>& source, int sourceSize) {
    // The source indices never decrease, so a single forward pass suffices. first[s] counts the
    // targets showing pixels below s, so first[s] to first[s+1] are the targets of pixel s. For
    // [0, 0, 1, 1] this gives [0, 2, 4]; a pixel skipped when squeezing gets an empty span.
    std::vector<int> first(static_cast<std::size_t>(sourceSize) + 1);
    std::size_t t = 0;
    for (int s = 0; s <= sourceSize; ++s) {
        while (t < source.size() && source[t] < s)
            ++t;
        first[static_cast<std::size_t>(s)] = static_cast<int>(t);
    }
    return first;
}

#if defined(__SSE2__)
// Four pixels of the colour table in one register.
inline __m128i FourPixels(const std::array<QRgb, 256>& lut, unsigned a, unsigned b, unsigned c, unsigned d) {
    const auto one = [&lut](unsigned i) { return _mm_cvtsi32_si128(static_cast<int>(lut[i])); };
    // Packs the four colours with a in the lowest lane, so a store writes them in the order a, b,
    // c, d.
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(one(a), one(b)), _mm_unpacklo_epi32(one(c), one(d)));
}
#endif

// A run of back-buffer pixels through the colour table. Where the processor can, eight of them come in
// one load and four go out in one store: a paint's conversion is bound by its look-ups and stores, not by
// memory.
inline void ConvertRun(const std::uint8_t* src, QRgb* dst, int count, const std::array<QRgb, 256>& lut) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= count; x += 8) {
        std::uint64_t eight;
        // memcpy loads eight bytes from any alignment. On little-endian SSE2 processors, byte k of
        // the value is src[x + k].
        std::memcpy(&eight, src + x, sizeof eight);
        const auto at = [eight](int k) { return static_cast<unsigned>(eight >> (8 * k)) & 0xFF; };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), FourPixels(lut, at(0), at(1), at(2), at(3)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4),
                         FourPixels(lut, at(4), at(5), at(6), at(7)));
    }
#endif
    // This takes the fewer than eight pixels left over, or every pixel when SSE2 is not available.
    for (; x < count; ++x)
        dst[x] = lut[src[x]];
}

// The same for device pixels that each show the back-buffer pixel the column table gives.
inline void ConvertStretched(const std::uint8_t* src, const int* column, QRgb* dst, int count,
                             const std::array<QRgb, 256>& lut) {
    int x = 0;
#if defined(__SSE2__)
    // Each index goes through the column table before the colour table, four pixels per store.
    for (; x + 4 <= count; x += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(dst + x),
            FourPixels(lut, src[column[x]], src[column[x + 1]], src[column[x + 2]], src[column[x + 3]]));
#endif
    for (; x < count; ++x)
        dst[x] = lut[src[column[x]]];
}

} // namespace

void MapScreen::Fit(QSize devicePixels, qreal pixelRatio, QSize backBuffer) {
    // An unchanged fit keeps the tables and does not mark the whole view as changed.
    if (deviceSize_ == devicePixels && ratio_ == pixelRatio && backSize_ == backBuffer)
        return;
    deviceSize_ = devicePixels;
    ratio_ = pixelRatio;
    backSize_ = backBuffer;
    sourceColumn_ = SourceIndices(backBuffer.width(), devicePixels.width());
    sourceRow_ = SourceIndices(backBuffer.height(), devicePixels.height());
    firstColumn_ = FirstTargets(sourceColumn_, backBuffer.width());
    firstRow_ = FirstTargets(sourceRow_, backBuffer.height());
    // Only the columns are tested, because ConvertRun assumes device column x shows back-buffer
    // column x. Rows may still be stretched.
    identityColumns_ = devicePixels.width() == backBuffer.width();
    TouchAll();
}

void MapScreen::Touch(const QRect& backRect) {
    // changed_ is kept in view pixels for TakeChanged, while stale_ is kept in back-buffer pixels
    // for Image.
    changed_ |= ViewRect(backRect);
    // When the whole picture is already stale, the pieces are not needed.
    if (staleAll_)
        return;
    stale_ += backRect;
    // Pieces without end while only the backing store is painted: past a few, the picture starts afresh.
    if (stale_.rectCount() > 64)
        SetAllStale(true);
}

void MapScreen::TouchAll() {
    changedAll_ = true;
    SetAllStale(true);
}

// Both the true and false cases empty the region: either everything is stale, or the picture has
// just been brought up to date.
void MapScreen::SetAllStale(bool all) {
    staleAll_ = all;
    stale_ = QRegion();
}

void MapScreen::FollowColours(const Palette& colours) {
    // coloursTaken_ makes the first call build the table whatever colours_ holds.
    if (coloursTaken_ && colours == colours_)
        return;
    colours_ = colours;
    coloursTaken_ = true;
    for (std::size_t i = 0; i < lut_.size(); ++i)
        lut_[i] = qRgb(colours_[i].r, colours_[i].g, colours_[i].b);
    TouchAll();
}

QRect MapScreen::TakeChanged(const PicImage& back) {
    // Colours are taken first, so a change of palette is reported as a whole-view change in this
    // same call.
    if (!back.Empty())
        FollowColours(back.ColourTable());
    const QRect changed =
        changedAll_ ? QRect(QPoint(0, 0), (QSizeF(deviceSize_) / ratio_).toSize()) : changed_;
    changed_ = QRect();
    changedAll_ = false;
    return changed;
}

std::pair<int, int> MapScreen::Span(const std::vector<int>& first, int from, int to) {
    const int last = static_cast<int>(first.size()) - 1;
    // Indices are clamped to the back buffer, one past its end included, and to is kept no smaller
    // than from, so the span is never negative.
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return {first[static_cast<std::size_t>(from)], first[static_cast<std::size_t>(to)]};
}

QRect MapScreen::DeviceRect(const QRect& backRect) const {
    // QRect's right() is inclusive, so the end is right() + 1.
    const auto [x0, x1] = Span(firstColumn_, backRect.left(), backRect.right() + 1);
    const auto [y0, y1] = Span(firstRow_, backRect.top(), backRect.bottom() + 1);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect MapScreen::ViewRect(const QRect& backRect) const {
    // Returns an empty rectangle before the first Fit.
    if (firstColumn_.empty() || firstRow_.empty())
        return {};
    const QRect device = DeviceRect(backRect);
    // Starts are floored and ends ceiled, so any view pixel a device pixel touches is included. At
    // ratio 2, device columns 3 to 4 give view columns 1 to 2.
    const auto inView = [this](int pixel) { return static_cast<int>(std::floor(pixel / ratio_)); };
    const auto pastView = [this](int pixel) { return static_cast<int>(std::ceil(pixel / ratio_)); };
    return QRect(QPoint(inView(device.left()), inView(device.top())),
                 QPoint(pastView(device.right() + 1) - 1, pastView(device.bottom() + 1) - 1));
}

void MapScreen::Paint(const PicImage& back, QImage& target, QPoint at, const QRect& deviceRect) {
    // The tables describe backSize_, so a buffer of another size is not painted.
    if (back.Empty() || QSize(back.Width(), back.Height()) != backSize_)
        return;
    FollowColours(back.ColourTable());
    // Clipped to the view and to the part of the image reachable from at, so every write stays
    // inside the target.
    const QRect r = deviceRect & QRect(QPoint(0, 0), deviceSize_) & QRect(-at, target.size());
    if (r.isEmpty())
        return;
    const int x0 = r.left(), x1 = r.right() + 1;
    const auto bytes = static_cast<std::size_t>(x1 - x0) * sizeof(QRgb);
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const auto targetRow = [&](int y) {
        return reinterpret_cast<QRgb*>(bits + (at.y() + y) * stride) + at.x() + x0;
    };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* dst = targetRow(y);
        const int row = sourceRow_[static_cast<std::size_t>(y)];
        // A row that repeats the one above it is a copy of it.
        if (y > r.top() && row == sourceRow_[static_cast<std::size_t>(y - 1)]) {
            // The row above was converted earlier in this same call, so it can be copied as it
            // stands.
            std::memcpy(dst, targetRow(y - 1), bytes);
            continue;
        }
        const std::uint8_t* src = back.Row(row);
        if (identityColumns_)
            ConvertRun(src + x0, dst, x1 - x0, lut_);
        else
            ConvertStretched(src, sourceColumn_.data() + x0, dst, x1 - x0, lut_);
    }
}

const QImage& MapScreen::Image(const PicImage& back) {
    // A new image starts with undefined pixels, so all of it becomes stale.
    if (image_.size() != deviceSize_ || image_.devicePixelRatio() != ratio_) {
        image_ = QImage(deviceSize_, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        SetAllStale(true);
    }
    // Without a matching back buffer, the picture is returned as it was.
    if (back.Empty() || QSize(back.Width(), back.Height()) != backSize_)
        return image_;
    FollowColours(back.ColourTable());
    if (staleAll_)
        Paint(back, image_, {}, QRect(QPoint(0, 0), deviceSize_));
    else
        for (const QRect& r : stale_)
            Paint(back, image_, {}, DeviceRect(r));
    // Only after painting does the picture count as up to date.
    SetAllStale(false);
    return image_;
}

} // namespace corvane
