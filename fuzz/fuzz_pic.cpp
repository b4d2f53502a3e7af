// Fuzzes the PIC decoder and, on what it accepts, the graphic-set cut and the writer's round trip.
#include "pictures/graphic_set.h"
#include "pictures/pic_error.h"
#include "pictures/pic_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    PicData pic;
    try {
        pic = DecodePic({data, size}, "fuzz.pic");
    } catch (const PicError&) {
        return 0;
    }
    // The width is widened to size_t before multiplying, so the expected pixel count cannot
    // overflow.
    if (pic.pixels.size() != std::size_t{pic.width} * pic.height)
        std::abort();
    // Only pixels and palette must survive encoding and decoding; other fields are not compared.
    const PicData back = DecodePic(EncodePic(pic), "again.pic");
    if (back.pixels != pic.pixels || back.palette != pic.palette)
        std::abort();
    // pic is moved from here on and must not be read again.
    PicImage image(std::move(pic));
    // Sprite cutting runs only on pictures at least the graphic-set size; smaller ones stop after
    // the round trip.
    if (image.Width() >= kGraphicSetWidth && image.Height() >= kGraphicSetHeight) {
        SpriteTables tables;
        tables.CutSprites(image);
        tables.ReadSwatches(image);
        PutSpriteDithered(image, tables.ObjectSprite(0, 3), 5, 5, tables.Keys(), tables.PlayerColour(0));
    }
    return 0;
}
