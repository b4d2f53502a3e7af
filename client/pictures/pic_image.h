// PicImage: one 8-bit picture in memory (palette indices plus its colour table) and its drawing operations.
#pragma once

#include "palette.h"
#include "pic_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

class PicImage {
public:
    PicImage() = default; // empty: draws nothing
    // A blank picture of the given size, every pixel 0.
    PicImage(std::uint16_t width, std::uint16_t height, const Palette& colours);
    explicit PicImage(PicData data);

    std::uint16_t Width() const { return width_; }
    std::uint16_t Height() const { return height_; }
    // Row length of the screen bitmap: the width rounded up to a multiple of 4. Pictures read from
    // files always have widths that are multiples of 4, so it equals Width() for them.
    std::uint32_t Stride() const { return (width_ + 3u) & ~3u; }
    bool Empty() const { return pixels_.empty(); }

    std::span<std::uint8_t> Pixels() { return pixels_; }
    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint8_t Pixel(int x, int y) const { return Row(y)[x]; }
    const Palette& ColourTable() const { return colours_; }
    void SetColourTable(const Palette& colours) { colours_ = colours; }

    // Drawing; every operation is clipped to the picture.
    void FillRect(int x, int y, int width, int height, std::uint8_t colour);
    void FrameRect(int x, int y, int width, int height, std::uint8_t colour); // one pixel wide
    void Clear(std::uint8_t colour);
    void FillDisc(int centreX, int centreY, int radius, std::uint8_t colour); // dx^2 + dy^2 < r^2
    // Replaces every pixel p by table[p].
    void Remap(const std::array<std::uint8_t, 256>& table);

    PicData ToPicData() const { return {width_, height_, pixels_, colours_}; }

private:
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::vector<std::uint8_t> pixels_;
    Palette colours_{};
};

// Loads a picture and realises the shared palette (made from this picture when none exists). With
// `remap` every pixel becomes the index of the shared entry nearest to its own colour, and the
// picture then carries the shared colours.
PicImage LoadPicImage(const std::string& path, SharedPalette& shared, bool remap);

// A blank picture whose colour table comes from the palette of the named file (left black when the
// file cannot be read); the map view's back buffer is made this way.
PicImage CreateBlankPicImage(const std::string& picPath, std::uint16_t width, std::uint16_t height);

} // namespace corvane
