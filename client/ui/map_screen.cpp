// Keeping the map view's screen image in step with its back buffer.
#include "map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

} // namespace

void MapScreen::Fit(QSize devicePixels, qreal pixelRatio, QSize backBuffer) {
    if (image_.size() == devicePixels && ratio_ == pixelRatio && backSize_ == backBuffer)
        return;
    image_ = QImage(devicePixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(pixelRatio);
    ratio_ = pixelRatio;
    backSize_ = backBuffer;
    sourceColumn_ = SourceIndices(backBuffer.width(), devicePixels.width());
    sourceRow_ = SourceIndices(backBuffer.height(), devicePixels.height());
    firstColumn_ = FirstTargets(sourceColumn_, backBuffer.width());
    firstRow_ = FirstTargets(sourceRow_, backBuffer.height());
    identityColumns_ = devicePixels.width() == backBuffer.width();
    touched_ = QRegion();
    all_ = true;
}

void MapScreen::Touch(const QRect& backRect) {
    if (!all_)
        touched_ += backRect;
}

std::pair<int, int> MapScreen::Span(const std::vector<int>& first, int from, int to) {
    const int last = static_cast<int>(first.size()) - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return {first[static_cast<std::size_t>(from)], first[static_cast<std::size_t>(to)]};
}

QRect MapScreen::ViewRect(const QRect& backRect) const {
    if (firstColumn_.empty() || firstRow_.empty())
        return {};
    const auto [x0, x1] = Span(firstColumn_, backRect.left(), backRect.right() + 1);
    const auto [y0, y1] = Span(firstRow_, backRect.top(), backRect.bottom() + 1);
    const auto inView = [this](int device) { return static_cast<int>(std::floor(device / ratio_)); };
    const auto pastView = [this](int device) { return static_cast<int>(std::ceil(device / ratio_)); };
    return QRect(QPoint(inView(x0), inView(y0)), QPoint(pastView(x1) - 1, pastView(y1) - 1));
}

void MapScreen::ConvertRect(const PicImage& back, const QRect& backRect) {
    const auto [x0, x1] = Span(firstColumn_, backRect.left(), backRect.right() + 1);
    const auto [y0, y1] = Span(firstRow_, backRect.top(), backRect.bottom() + 1);
    if (x0 >= x1)
        return;
    const auto bytes = static_cast<std::size_t>(x1 - x0) * sizeof(QRgb);
    for (int y = y0; y < y1; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(image_.scanLine(y)) + x0;
        const int row = sourceRow_[static_cast<std::size_t>(y)];
        // A row that repeats the one above it is a copy of it.
        if (y > y0 && row == sourceRow_[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(dst, reinterpret_cast<const QRgb*>(image_.constScanLine(y - 1)) + x0, bytes);
            continue;
        }
        const std::uint8_t* src = back.Row(row);
        if (identityColumns_) {
            for (int x = x0; x < x1; ++x)
                *dst++ = lut_[src[x]];
        } else {
            const int* column = sourceColumn_.data();
            for (int x = x0; x < x1; ++x)
                *dst++ = lut_[src[column[x]]];
        }
    }
}

QRect MapScreen::Convert(const PicImage& back) {
    if (image_.isNull() || back.Empty() || QSize(back.Width(), back.Height()) != backSize_)
        return {};
    if (back.ColourTable() != colours_ || all_) {
        colours_ = back.ColourTable();
        for (std::size_t i = 0; i < lut_.size(); ++i)
            lut_[i] = qRgb(colours_[i].r, colours_[i].g, colours_[i].b);
        ConvertRect(back, QRect(0, 0, back.Width(), back.Height()));
        touched_ = QRegion();
        all_ = false;
        return QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    }
    QRect changed;
    for (const QRect& r : touched_) {
        ConvertRect(back, r);
        changed |= ViewRect(r);
    }
    touched_ = QRegion();
    return changed;
}

} // namespace corvane
