// Reading and writing PIC files.
#include "pic_file.h"

#include "pic_error.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {
namespace {

std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value & 0xff);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

} // namespace

PicData DecodePic(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < kPicHeaderSize)
        throw PicError("LoadPIC() PIC " + name + " is too short for its header!");
    if (bytes.size() < kPicHeaderSize + kPicPaletteSize)
        throw PicError("LoadPIC() PIC " + name + " has no palette!");
    PicData pic;
    const unsigned width = GetU16(&bytes[8]) + 1u, height = GetU16(&bytes[10]) + 1u;
    if (width > 0xffff || height > 0xffff)
        throw PicError("LoadPIC() PIC " + name + " is larger than 65535 pixels!");
    if (width % 4 != 0)
        throw PicError("LoadPIC() PIC " + name + ": width " + std::to_string(width) +
                       " is not a multiple of 4!");
    pic.width = static_cast<std::uint16_t>(width);
    pic.height = static_cast<std::uint16_t>(height);

    const std::size_t paletteAt = bytes.size() - kPicPaletteSize;
    for (std::size_t i = 0; i < 256; ++i)
        pic.palette[i] = {bytes[paletteAt + 3 * i], bytes[paletteAt + 3 * i + 1],
                          bytes[paletteAt + 3 * i + 2]};

    // The coded pixels lie between header and palette; two bytes give at most 63 pixels, so a size
    // the data cannot fill is refused before anything is allocated.
    const std::uint8_t* in = bytes.data() + kPicHeaderSize;
    const std::uint8_t* const end = bytes.data() + paletteAt;
    const std::size_t total = std::size_t{width} * height;
    const std::size_t available = static_cast<std::size_t>(end - in);
    const std::size_t mostPixels = (available + 1) / 2 * 63;
    const std::string shortData = "LoadPIC() PIC " + name + " ends before its last pixel!";
    if (total > mostPixels)
        throw PicError(shortData);
    try {
        pic.pixels.resize(total);
    } catch (const std::bad_alloc&) {
        throw PicError("LoadPIC() Not enough memory!");
    }
    std::uint8_t* out = pic.pixels.data();
    std::uint8_t* const outEnd = out + total;
    // While plenty of room is left on both sides, no step needs a bounds check, and a run is written with
    // whole blocks (the bytes past its end are overwritten by what follows).
    while (end - in >= 2 && outEnd - out >= 64) {
        const std::uint8_t b = *in;
        if (b <= 192) {
            *out++ = b;
            ++in;
            continue;
        }
        const std::uint8_t value = in[1];
        in += 2;
        const unsigned count = b - 192u;
#if defined(__SSE2__)
        const __m128i fill = _mm_set1_epi8(static_cast<char>(value));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), fill);
        if (count > 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), fill);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), fill);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), fill);
        }
#else
        std::memset(out, value, count);
#endif
        out += count;
    }
    // The end of the picture, step by step.
    while (out < outEnd) {
        if (in == end)
            throw PicError(shortData);
        const std::uint8_t b = *in++;
        if (b <= 192) {
            *out++ = b;
            continue;
        }
        if (in == end)
            throw PicError(shortData);
        // A run past the last pixel is cut.
        const std::size_t count = std::min<std::size_t>(b - 192u, static_cast<std::size_t>(outEnd - out));
        std::memset(out, *in++, count);
        out += count;
    }
    return pic;
}

PicData LoadPicFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        throw PicError("LoadPIC() Unable to find PIC " + path + "!");
    return DecodePic(bytes, path);
}

bool LoadPicPalette(const std::string& path, Palette& palette) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(kPicHeaderSize + kPicPaletteSize))
        return false;
    std::array<char, kPicPaletteSize> raw{};
    in.seekg(size - static_cast<std::streamoff>(kPicPaletteSize));
    if (!in.read(raw.data(), raw.size()))
        return false;
    for (std::size_t i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(raw[3 * i]), static_cast<std::uint8_t>(raw[3 * i + 1]),
                      static_cast<std::uint8_t>(raw[3 * i + 2])};
    return true;
}

std::vector<std::uint8_t> EncodePic(const PicData& picture) {
    if (picture.width == 0 || picture.height == 0 ||
        picture.pixels.size() != std::size_t{picture.width} * picture.height)
        throw PicError("WritePIC() picture has no pixels or the wrong number of them!");
    // Our reader takes each row as exactly `width` bytes, so rows must need no padding.
    if (picture.width % 4 != 0)
        throw PicError("WritePIC() width " + std::to_string(picture.width) + " is not a multiple of 4!");
    std::vector<std::uint8_t> out(kPicHeaderSize, 0);
    out[0] = 10; // manufacturer
    out[1] = 5;  // version: 256-colour palette at the end
    out[2] = 1;  // run-length coding
    out[3] = 8;  // bits per pixel and plane
    PutU16(out, 8, picture.width - 1u);
    PutU16(out, 10, picture.height - 1u);
    PutU16(out, 12, 72); // resolution
    PutU16(out, 14, 72);
    out[65] = 1;                    // planes
    PutU16(out, 66, picture.width); // bytes per row

    PutU16(out, 68, 1); // colour palette
    out.reserve(kPicHeaderSize + picture.pixels.size() + kPicPaletteSize + 1);
    const std::uint8_t* row = picture.pixels.data();
    for (unsigned y = 0; y < picture.height; ++y, row += picture.width) {
        unsigned x = 0;
        while (x < picture.width) {
            const std::uint8_t v = row[x];
            unsigned run = 1;
            while (run < 63 && x + run < picture.width && row[x + run] == v)
                ++run;
            // Values of 192 and above always go as runs: ordinary readers take 192 as a run of zero.
            if (run > 1 || v >= 192)
                out.push_back(static_cast<std::uint8_t>(192 + run));
            out.push_back(v);
            x += run;
        }
    }
    out.push_back(12);
    for (const Rgb& c : picture.palette) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return out;
}

void WritePicFile(const std::string& path, const PicData& picture) {
    const auto bytes = EncodePic(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw PicError("Error creating file: " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw PicError("Error writing file: " + path);
}

} // namespace corvane
