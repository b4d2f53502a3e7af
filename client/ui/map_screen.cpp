// Keeping the map view's screen image in step with its back buffer.
#include "map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

std::vector<int> MapScreen::SourceIndices(int sourceSize, int targetSize) {
    std::vector<int> source(static_cast<std::size_t>(std::max(0, targetSize)), 0);
    if (sourceSize <= 0 || targetSize <= 0)
        return source;
    const double step = static_cast<double>(sourceSize) / targetSize;
    const auto fixedStep = static_cast<std::uint32_t>(65536 * step);
    auto at = static_cast<std::uint32_t>(std::ceil(0.5 * step * 65536) - 1);
    for (int& s : source) {
        s = std::min(static_cast<int>(at >> 16), sourceSize - 1);
        at += fixedStep;
    }
    return source;
}

namespace {

// For every source pixel (and one past the last), the first target pixel that shows it or a later one.
std::vector<int> FirstTargets(const std::vector<int>& source, int sourceSize) {
    std::vector<int> first(static_cast<std::size_t>(sourceSize) + 1);
    std::size_t t = 0;
    for (int s = 0; s <= sourceSize; ++s) {
        while (t < source.size() && source[t] < s)
            ++t;
        first[static_cast<std::size_t>(s)] = static_cast<int>(t);
    }
    return first;
}

// Device pixels through the colour table, the back-buffer pixel of each given by source(x). Four go out
// in one store where the processor can: a paint's conversion is bound by its look-ups and stores, not
// by memory.
template <typename Source>
inline void ConvertPixels(QRgb* dst, int from, int to, const std::array<QRgb, 256>& lut, Source source) {
    int x = from;
#if defined(__SSE2__)
    const auto four = [&](int at) {
        const auto one = [&](int i) { return _mm_cvtsi32_si128(static_cast<int>(lut[source(at + i)])); };
        return _mm_unpacklo_epi64(_mm_unpacklo_epi32(one(0), one(1)), _mm_unpacklo_epi32(one(2), one(3)));
    };
    for (; x + 4 <= to; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (x - from)), four(x));
#endif
    for (; x < to; ++x)
        dst[x - from] = lut[source(x)];
}

} // namespace

void MapScreen::Fit(QSize devicePixels, qreal pixelRatio, QSize backBuffer) {
    if (deviceSize_ == devicePixels && ratio_ == pixelRatio && backSize_ == backBuffer)
        return;
    deviceSize_ = devicePixels;
    ratio_ = pixelRatio;
    backSize_ = backBuffer;
    sourceColumn_ = SourceIndices(backBuffer.width(), devicePixels.width());
    sourceRow_ = SourceIndices(backBuffer.height(), devicePixels.height());
    firstColumn_ = FirstTargets(sourceColumn_, backBuffer.width());
    firstRow_ = FirstTargets(sourceRow_, backBuffer.height());
    identityColumns_ = devicePixels.width() == backBuffer.width();
    TouchAll();
}

void MapScreen::Touch(const QRect& backRect) {
    changed_ |= ViewRect(backRect);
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

void MapScreen::SetAllStale(bool all) {
    staleAll_ = all;
    stale_ = QRegion();
}

void MapScreen::FollowColours(const Palette& colours) {
    if (coloursTaken_ && colours == colours_)
        return;
    colours_ = colours;
    coloursTaken_ = true;
    for (std::size_t i = 0; i < lut_.size(); ++i)
        lut_[i] = qRgb(colours_[i].r, colours_[i].g, colours_[i].b);
    TouchAll();
}

QRect MapScreen::TakeChanged(const PicImage& back) {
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
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return {first[static_cast<std::size_t>(from)], first[static_cast<std::size_t>(to)]};
}

QRect MapScreen::DeviceRect(const QRect& backRect) const {
    const auto [x0, x1] = Span(firstColumn_, backRect.left(), backRect.right() + 1);
    const auto [y0, y1] = Span(firstRow_, backRect.top(), backRect.bottom() + 1);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect MapScreen::ViewRect(const QRect& backRect) const {
    if (firstColumn_.empty() || firstRow_.empty())
        return {};
    const QRect device = DeviceRect(backRect);
    const auto inView = [this](int pixel) { return static_cast<int>(std::floor(pixel / ratio_)); };
    const auto pastView = [this](int pixel) { return static_cast<int>(std::ceil(pixel / ratio_)); };
    return QRect(QPoint(inView(device.left()), inView(device.top())),
                 QPoint(pastView(device.right() + 1) - 1, pastView(device.bottom() + 1) - 1));
}

void MapScreen::Paint(const PicImage& back, QImage& target, QPoint at, const QRect& deviceRect) {
    if (back.Empty() || QSize(back.Width(), back.Height()) != backSize_)
        return;
    FollowColours(back.ColourTable());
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
            std::memcpy(dst, targetRow(y - 1), bytes);
            continue;
        }
        const std::uint8_t* src = back.Row(row);
        if (identityColumns_) {
            ConvertPixels(dst, x0, x1, lut_, [src](int x) { return src[x]; });
        } else {
            const int* column = sourceColumn_.data();
            ConvertPixels(dst, x0, x1, lut_, [src, column](int x) { return src[column[x]]; });
        }
    }
}

const QImage& MapScreen::Image(const PicImage& back) {
    if (image_.size() != deviceSize_ || image_.devicePixelRatio() != ratio_) {
        image_ = QImage(deviceSize_, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        SetAllStale(true);
    }
    if (back.Empty() || QSize(back.Width(), back.Height()) != backSize_)
        return image_;
    FollowColours(back.ColourTable());
    if (staleAll_)
        Paint(back, image_, {}, QRect(QPoint(0, 0), deviceSize_));
    else
        for (const QRect& r : stale_)
            Paint(back, image_, {}, DeviceRect(r));
    SetAllStale(false);
    return image_;
}

} // namespace corvane
