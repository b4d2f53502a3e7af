// Quantising our pictures to 256 colours.
#include "indexed_canvas.h"

#include "pictures/colour_quantiser.h"
#include "pictures/pic_error.h"

namespace assetgen::art {

// Every pixel starts pinned to the transparent key, so anything never painted comes out
// transparent; art_ starts black.
IndexedCanvas::IndexedCanvas(int width, int height)
    : width_(width), height_(height), art_(static_cast<std::size_t>(width * height)),
      fixed_(static_cast<std::size_t>(width * height), kTransparentIndex) {}

// Writes outside the canvas are silently dropped. Storing the colour also sets fixed_ to -1, which
// unpins a pixel that was pinned before.
void IndexedCanvas::SetArt(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    art_[static_cast<std::size_t>(y * width_ + x)] = c;
    fixed_[static_cast<std::size_t>(y * width_ + x)] = -1;
}

// Leaves art_ untouched. Pinning wins in Finish until a later SetArt unpins the pixel.
void IndexedCanvas::SetFixed(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    fixed_[static_cast<std::size_t>(y * width_ + x)] = index;
}

void IndexedCanvas::FillFixed(int x, int y, int w, int h, int index) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            SetFixed(i, j, index);
}

void IndexedCanvas::FillArt(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            SetArt(i, j, c);
}

namespace {

// Clamps to [0, 1] and rounds to the nearest byte; for example, 0.5 gives lround(127.5) = 128.
corvane::Rgb ToRgb(Colour c) {
    auto q = [](double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
    return {q(c.r), q(c.g), q(c.b)};
}

} // namespace

// Rejects widths that are not a multiple of 4. Only the colours of unpinned pixels are handed to
// the quantiser, which builds a palette beginning with `fixed`. Pinned pixels keep their index as
// is. Art pixels are matched only against entries at or above `reserved`.
corvane::PicData IndexedCanvas::Finish(const std::vector<corvane::Rgb>& fixed, int reserved) const {
    if (width_ % 4 != 0)
        throw corvane::PicError("picture width " + std::to_string(width_) + " is not a multiple of 4");
    std::vector<corvane::Rgb> artColours;
    artColours.reserve(art_.size());
    for (std::size_t i = 0; i < art_.size(); ++i)
        if (fixed_[i] < 0)
            artColours.push_back(ToRgb(art_[i]));
    corvane::PicData pic;
    pic.width = static_cast<std::uint16_t>(width_);
    pic.height = static_cast<std::uint16_t>(height_);
    pic.palette = corvane::QuantisePalette(artColours, fixed);
    // Marks the first `reserved` entries as unusable for the matcher.
    std::array<bool, 256> usable;
    usable.fill(true);
    for (int i = 0; i < reserved; ++i)
        usable[static_cast<std::size_t>(i)] = false;
    corvane::PaletteMatcher matcher(pic.palette, usable);
    pic.pixels.resize(art_.size());
    for (std::size_t i = 0; i < art_.size(); ++i)
        pic.pixels[i] = fixed_[i] >= 0 ? static_cast<std::uint8_t>(fixed_[i]) : matcher.Match(ToRgb(art_[i]));
    return pic;
}

// The order must match kTransparentIndex 0 and kRecolourIndex 1.
std::vector<corvane::Rgb> KeyColours() {
    return {kTransparentColour, kRecolourColour};
}

} // namespace assetgen::art
