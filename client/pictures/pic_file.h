// The PIC file: a 128-byte header, run-length coded 8-bit pixels, and a 768-byte palette at the end.
#pragma once

#include "palette.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

inline constexpr std::size_t kPicHeaderSize = 128;
inline constexpr std::size_t kPicPaletteSize = 768;

// A decoded picture: palette indices, top row first, row r at r * width.
struct PicData {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
};

// Decodes a whole PIC file. `name` only goes into error texts. Throws PicError when the bytes are too
// short for the header and palette, the pixels run out before width x height, or the width is not a
// multiple of 4; never allocates more than the data can fill.
PicData DecodePic(std::span<const std::uint8_t> bytes, const std::string& name);

// Reads and decodes a file; "LoadPIC() Unable to find PIC NAME!" when it cannot be read.
PicData LoadPicFile(const std::string& path);

// Reads only the palette at the end of a file; false (and `palette` untouched) when that fails.
bool LoadPicPalette(const std::string& path, Palette& palette);

// Encodes in the classic 8-bit run-length layout with its full header: manufacturer 10, version 5,
// one plane of 8 bits, each row coded on its own, 0x0C ahead of the palette. Ordinary image programs
// open these files, and ours decode theirs.
std::vector<std::uint8_t> EncodePic(const PicData& picture);
void WritePicFile(const std::string& path, const PicData& picture);

} // namespace corvane
