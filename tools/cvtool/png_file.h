// PNG files for cvtool's picture commands, through libpng: 8-bit RGB out, any PNG in.
#pragma once

#include "pictures/palette.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cvtool {

// Pixels as 0xRRGGBB, top row first, row r at r * width.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Throws std::runtime_error "Error creating file: PATH".
void WritePng(const std::string& path, const RgbImage& image);

// The PNG's pixels, top row first; transparency is dropped (colours are taken as they would show, a
// fully transparent pixel as black). Throws std::runtime_error "Error reading file: PATH (...)".
std::vector<corvane::Rgb> ReadPng(const std::string& path, int& width, int& height);

} // namespace cvtool
