// cvtool pic ...: look into PIC pictures and convert them to and from PNG.
#include "command_registry.h"

#include "pictures/colour_quantiser.h"
#include "pictures/pic_error.h"
#include "pictures/pic_file.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>

namespace cvtool {
namespace {

using corvane::PicData;
using corvane::Rgb;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

int PicInfo(Args& args) {
    auto files = args.Positional(1);
    const PicData pic = corvane::LoadPicFile(files[0]);
    nlohmann::ordered_json j;
    j["width"] = pic.width;
    j["height"] = pic.height;
    j["paletteSize"] = 256; // the format always carries 256 entries
    std::cout << j.dump() << "\n";
    return 0;
}

int PicToPng(Args& args) {
    auto files = args.Positional(2);
    const PicData pic = corvane::LoadPicFile(files[0]);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pic.width, pic.height),
                    cairo_surface_destroy);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < pic.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < pic.width; ++x) {
            const Rgb c = pic.palette[pic.pixels[static_cast<std::size_t>(y) * pic.width + x]];
            row[x] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    if (cairo_surface_write_to_png(surface.get(), files[1].c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("Error creating file: " + files[1]);
    return 0;
}

// The PNG's pixels, top row first; transparency is dropped (colours are taken as they would show).
std::vector<Rgb> ReadPng(const std::string& path, int& width, int& height) {
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("Error reading file: " + path);
    width = cairo_image_surface_get_width(surface.get());
    height = cairo_image_surface_get_height(surface.get());
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        throw std::runtime_error("Error reading file: " + path + " (unsupported PNG pixel format)");
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            unsigned a = format == CAIRO_FORMAT_ARGB32 ? p >> 24 : 255;
            auto channel = [&](int shift) {
                const unsigned v = (p >> shift) & 0xff; // premultiplied by alpha
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
            };
            pixels.push_back({channel(16), channel(8), channel(0)});
        }
    }
    return pixels;
}

int PicFromPng(Args& args) {
    const auto paletteFrom = args.Option("palette");
    auto files = args.Positional(2);
    int width = 0, height = 0;
    const std::vector<Rgb> pixels = ReadPng(files[0], width, height);
    if (width % 4 != 0 || width > 65535 || height > 65535 || width == 0 || height == 0)
        throw std::runtime_error("A PIC picture needs a width that is a multiple of 4 (and at most 65532); " +
                                 files[0] + " is " + std::to_string(width) + " x " + std::to_string(height));
    PicData pic;
    pic.width = static_cast<std::uint16_t>(width);
    pic.height = static_cast<std::uint16_t>(height);
    if (paletteFrom) {
        pic.palette = corvane::LoadPicFile(*paletteFrom).palette;
    } else {
        pic.palette = corvane::QuantisePalette(pixels, {});
    }
    pic.pixels = corvane::PaletteMatcher(pic.palette).MatchAll(pixels);
    corvane::WritePicFile(files[1], pic);
    return 0;
}

const Registration kRegistration({
    {{"pic", "info"}, "FILE", "Prints width, height and palette size of a PIC picture as JSON.", PicInfo},
    {{"pic", "to-png"}, "IN OUT.png", "Converts a PIC picture to PNG.", PicToPng},
    {{"pic", "from-png"},
     "IN.png OUT [--palette FROM]",
     "Converts a PNG (width a multiple of 4) to a PIC picture: with --palette, onto the palette of the\n"
     "picture FROM (nearest colours); else with a palette of 256 colours chosen for the picture.",
     PicFromPng},
});

} // namespace
} // namespace cvtool
