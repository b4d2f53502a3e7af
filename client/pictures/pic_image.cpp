// PicImage's drawing operations and loading.
#include "pic_image.h"

#include "pic_error.h"

#include <algorithm>
#include <new>

namespace corvane {

PicImage::PicImage(std::uint16_t width, std::uint16_t height, const Palette& colours)
    : width_(width), height_(height), colours_(colours) {
    // A failed allocation is reported with the same text the player sees for a picture that cannot
    // be loaded.
    try {
        pixels_.assign(std::size_t{width} * height, 0);
    } catch (const std::bad_alloc&) {
        throw PicError("LoadPIC() Not enough memory!");
    }
}

// Row() steps by width_, so the pixel count must be exactly width x height. For example, a 4 x 2
// picture must bring 8 bytes or it is refused.
PicImage::PicImage(PicData data)
    : width_(data.width), height_(data.height), pixels_(std::move(data.pixels)), colours_(data.palette) {
    if (pixels_.size() != std::size_t{width_} * height_)
        throw PicError("LoadPIC() picture data does not match its size!");
}

// Clamps the rectangle to the picture. std::max(x0, x1) turns a rectangle wholly left of the
// picture or of negative width into an empty range: with x = -10 and width 5, x0 = 0 and x1 = -5,
// so nothing is filled.
void PicImage::FillRect(int x, int y, int width, int height, std::uint8_t colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, static_cast<int>(width_));
    const int y1 = std::min(y + height, static_cast<int>(height_));
    for (int row = y0; row < y1; ++row)
        std::fill(Row(row) + x0, Row(row) + std::max(x0, x1), colour);
}

// Four one-pixel strips, each clipped by FillRect. Where the frame is one pixel wide or high the
// strips overlap on the same pixels.
void PicImage::FrameRect(int x, int y, int width, int height, std::uint8_t colour) {
    if (width <= 0 || height <= 0)
        return;
    FillRect(x, y, width, 1, colour);
    FillRect(x, y + height - 1, width, 1, colour);
    FillRect(x, y, 1, height, colour);
    FillRect(x + width - 1, y, 1, height, colour);
}

void PicImage::Clear(std::uint8_t colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void PicImage::FillDisc(int centreX, int centreY, int radius, std::uint8_t colour) {
    // The squares are taken in long long so large radii cannot overflow int. Because the test is
    // strict, radius 0 draws nothing and radius 1 draws only the centre.
    const long long r2 = static_cast<long long>(radius) * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        const int y = centreY + dy;
        if (y < 0 || y >= height_)
            continue;
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = centreX + dx;
            if (x >= 0 && x < width_ &&
                static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy < r2)
                Row(y)[x] = colour;
        }
    }
}

// Pixel values are 0..255, so every lookup stays inside the table.
void PicImage::Remap(const std::array<std::uint8_t, 256>& table) {
    for (auto& p : pixels_)
        p = table[p];
}

PicImage LoadPicImage(const std::string& path, SharedPalette& shared, bool remap) {
    PicImage image(LoadPicFile(path));
    // Realise runs before any remapping. When no shared palette exists, this picture's colours
    // become it and the table below maps onto its own palette.
    const Palette& inForce = shared.Realise(image.ColourTable());
    if (remap) {
        const auto table = RemapTable(image.ColourTable(), inForce);
        // A picture whose colours all stand in the shared palette at their own places (the set that
        // made the palette, say) keeps its pixels as they are.
        bool identity = true;
        // An entry duplicated earlier in the palette maps to that earlier index, so such a picture
        // is still remapped.
        for (std::size_t i = 0; i < table.size() && identity; ++i)
            identity = table[i] == i;
        if (!identity)
            image.Remap(table);
        // After the remap the pixels index the shared palette, so the table must be swapped too.
        // Without `remap` the picture keeps its own colours.
        image.SetColourTable(inForce);
    }
    return image;
}

PicImage CreateBlankPicImage(const std::string& picPath, std::uint16_t width, std::uint16_t height) {
    Palette colours{};
    // The result is ignored: on failure `colours` stays all black, and every pixel is 0.
    LoadPicPalette(picPath, colours);
    return PicImage(width, height, colours);
}

} // namespace corvane
