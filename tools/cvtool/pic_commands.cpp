// cvtool pic ...: look into PIC pictures and convert them to and from PNG.
#include "command_registry.h"
#include "png_file.h"

#include "pictures/colour_quantiser.h"
#include "pictures/pic_error.h"
#include "pictures/pic_file.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <stdexcept>

namespace cvtool {
namespace {

using corvane::PicData;
using corvane::Rgb;

// Serves the "pic" command group. info reads a PIC file and prints its size. to-png expands each
// palette index into an RGB pixel for WritePng. from-png goes the other way: it takes RGB pixels
// from ReadPng, borrows or chooses a palette, and maps every pixel onto an entry before
// WritePicFile. All three read and write through the corvane picture functions, whose errors pass
// through as exceptions.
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
    // The image starts empty and is filled in pixel order, so it keeps the PIC picture's row
    // layout.
    RgbImage image{pic.width, pic.height, {}};
    image.pixels.reserve(pic.pixels.size());
    for (const std::uint8_t index : pic.pixels) {
        // A byte index reaches at most 255, inside the 256 palette entries the format carries.
        const Rgb c = pic.palette[index];
        // Packs the colour into the 0xRRGGBB layout that RgbImage expects.
        image.pixels.push_back((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    }
    WritePng(files[1], image);
    return 0;
}

int PicFromPng(Args& args) {
    const auto paletteFrom = args.Option("palette");
    auto files = args.Positional(2);
    int width = 0, height = 0;
    const std::vector<Rgb> pixels = ReadPng(files[0], width, height);
    // A multiple of 4 no greater than 65535 is at most 65532, which is why the message names that
    // bound; zero sides are refused too.
    if (width % 4 != 0 || width > 65535 || height > 65535 || width == 0 || height == 0)
        throw std::runtime_error("A PIC picture needs a width that is a multiple of 4 (and at most 65532); " +
                                 files[0] + " is " + std::to_string(width) + " x " + std::to_string(height));
    PicData pic;
    pic.width = static_cast<std::uint16_t>(width);
    pic.height = static_cast<std::uint16_t>(height);
    // With --palette only the other picture's palette is taken and its pixels are ignored; without
    // it, QuantisePalette picks colours from this picture's own pixels.
    if (paletteFrom) {
        pic.palette = corvane::LoadPicFile(*paletteFrom).palette;
    } else {
        pic.palette = corvane::QuantisePalette(pixels, {});
    }
    // Each pixel is replaced by the palette index MatchAll gives for it, so pic.pixels ends up the
    // same length as pixels.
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
