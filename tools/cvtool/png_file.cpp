// PNG in and out through libpng's simplified interface, which converts any PNG to 8-bit RGBA.
#include "png_file.h"

#include <png.h>

#include <stdexcept>

namespace cvtool {

// Converts between cvtool's in-memory images and PNG files through libpng's simplified png_image
// API. WritePng unpacks 0xRRGGBB pixels into packed RGB bytes and writes them. ReadPng asks libpng
// for 8-bit RGBA and reduces it to opaque Rgb values. Every failure becomes a std::runtime_error
// naming the path.
void WritePng(const std::string& path, const RgbImage& image) {
    std::vector<std::uint8_t> rows;
    rows.reserve(image.pixels.size() * 3);
    for (const std::uint32_t p : image.pixels) {
        rows.push_back(static_cast<std::uint8_t>(p >> 16));
        rows.push_back(static_cast<std::uint8_t>(p >> 8));
        rows.push_back(static_cast<std::uint8_t>(p));
    }
    // The simplified API needs a zeroed png_image with its version set before any call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 makes libpng take rows as width * 3 bytes with no padding, which matches
    // how rows is filled above.
    if (!png_image_write_to_file(&png, path.c_str(), 0, rows.data(), 0, nullptr))
        throw std::runtime_error("Error creating file: " + path);
}

std::vector<corvane::Rgb> ReadPng(const std::string& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        throw std::runtime_error("Error reading file: " + path + " (" + png.message + ")");
    // Setting the format after the header has been read makes libpng convert any colour type and
    // bit depth to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("Error reading file: " + path + " (" + reason + ")");
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    std::vector<corvane::Rgb> pixels;
    pixels.reserve(rgba.size() / 4);
    // Only alpha 0 turns a pixel black; a partly transparent pixel keeps its colour and simply
    // loses its alpha.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] == 0)
            pixels.push_back({0, 0, 0});
        else
            pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return pixels;
}

} // namespace cvtool
