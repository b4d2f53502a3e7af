// The PIC file: decoding by hand-made bytes, damaged files, and round trips through our writer and
// through an ordinary image program.
#include "pictures/pic_error.h"
#include "pictures/pic_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

// A file of the given size whose coded pixels are `coded`, with palette entry i = (i, 255 - i, 7).
std::vector<std::uint8_t> PicBytes(unsigned width, unsigned height, const std::vector<std::uint8_t>& coded) {
    std::vector<std::uint8_t> bytes(kPicHeaderSize, 0);
    bytes[8] = static_cast<std::uint8_t>((width - 1) & 0xff);
    bytes[9] = static_cast<std::uint8_t>((width - 1) >> 8);
    bytes[10] = static_cast<std::uint8_t>((height - 1) & 0xff);
    bytes[11] = static_cast<std::uint8_t>((height - 1) >> 8);
    bytes.insert(bytes.end(), coded.begin(), coded.end());
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
        bytes.push_back(7);
    }
    return bytes;
}

std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        DecodePic(bytes, "X.pic");
    } catch (const PicError& e) {
        return e.what();
    }
    return "";
}

TEST(PicFile, LiteralsRunsAndTheByte192) {
    // 192 is one literal pixel; 193 v is one v; 255 v is 63 of v; runs cross row ends.
    std::vector<std::uint8_t> coded = {192, 193, 200, 5, 255, 9, 3, 4};
    auto pic = DecodePic(PicBytes(4, 17, coded), "X.pic"); // 68 pixels
    ASSERT_EQ(pic.pixels.size(), 68u);
    EXPECT_EQ(pic.pixels[0], 192);
    EXPECT_EQ(pic.pixels[1], 200);
    EXPECT_EQ(pic.pixels[2], 5);
    for (int i = 3; i < 66; ++i)
        ASSERT_EQ(pic.pixels[i], 9) << i;
    EXPECT_EQ(pic.pixels[66], 3);
    EXPECT_EQ(pic.pixels[67], 4);
}

TEST(PicFile, RunPastTheLastPixelIsCutAndTrailingBytesIgnored) {
    auto pic = DecodePic(PicBytes(4, 2, {255, 6, 1, 2, 3, 12}), "X.pic");
    EXPECT_EQ(pic.pixels, std::vector<std::uint8_t>(8, 6));
    EXPECT_EQ(pic.palette[10], (Rgb{10, 245, 7})) << "the palette is used as stored";
}

TEST(PicFile, HeaderSizesAreLastIndices) {
    std::vector<std::uint8_t> coded;
    for (int i = 0; i < 640 * 672 / 63 + 1; ++i)
        coded.insert(coded.end(), {255, 1});
    auto pic = DecodePic(PicBytes(640, 672, coded), "X.pic");
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 672);
}

// A large picture of every kind of token, decoded as the format says, byte by byte.
TEST(PicFile, LargePicturesDecodeAsTheFormatSays) {
    std::vector<std::uint8_t> coded, expected;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const std::size_t total = 256 * 64;
    while (expected.size() < total + 40) {
        const unsigned kind = next() % 4;
        const auto value = static_cast<std::uint8_t>(next() % 256);
        if (kind == 0 && value <= 192) {
            coded.push_back(value);
            expected.push_back(value);
        } else {
            const unsigned count = kind == 1   ? 1 + next() % 4
                                   : kind == 2 ? 1 + next() % 63
                                               : 17 + next() % 47;
            coded.push_back(static_cast<std::uint8_t>(192 + count));
            coded.push_back(value);
            expected.insert(expected.end(), count, value);
        }
    }
    expected.resize(total); // the last run is cut at the last pixel
    const auto pic = DecodePic(PicBytes(256, 64, coded), "X.pic");
    EXPECT_EQ(pic.pixels, expected);
}

TEST(PicFile, DamagedFilesGiveClearErrors) {
    EXPECT_EQ(ErrorOf(std::vector<std::uint8_t>(100, 0)), "LoadPIC() PIC X.pic is too short for its header!");
    EXPECT_EQ(ErrorOf(std::vector<std::uint8_t>(kPicHeaderSize + 767, 0)),
              "LoadPIC() PIC X.pic has no palette!");
    EXPECT_EQ(ErrorOf(PicBytes(4, 2, {1, 2, 3})), "LoadPIC() PIC X.pic ends before its last pixel!");
    EXPECT_EQ(ErrorOf(PicBytes(4, 2, {1, 2, 3, 4, 5, 6, 7, 200})),
              "LoadPIC() PIC X.pic ends before its last pixel!")
        << "a run byte without its value";
    EXPECT_EQ(ErrorOf(PicBytes(6, 1, {255, 0})), "LoadPIC() PIC X.pic: width 6 is not a multiple of 4!");
    // 65532 x 65535 claimed by a few bytes: refused without allocating 4 GB.
    EXPECT_EQ(ErrorOf(PicBytes(65532, 65535, {255, 0, 255, 0})),
              "LoadPIC() PIC X.pic ends before its last pixel!");
}

TEST(PicFile, MissingFileAndPaletteOnly) {
    try {
        LoadPicFile("/nonexistent/Nowhere.pic");
        FAIL();
    } catch (const PicError& e) {
        EXPECT_STREQ(e.what(), "LoadPIC() Unable to find PIC /nonexistent/Nowhere.pic!");
    }
    Palette palette{};
    palette[3] = {1, 2, 3};
    EXPECT_FALSE(LoadPicPalette("/nonexistent/Nowhere.pic", palette));
    EXPECT_EQ(palette[3], (Rgb{1, 2, 3})) << "left as it was";
}

PicData Sample(std::uint16_t width, std::uint16_t height) {
    PicData pic{width, height, std::vector<std::uint8_t>(std::size_t{width} * height), {}};
    for (std::size_t i = 0; i < pic.pixels.size(); ++i)
        pic.pixels[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 192 + i % 64 : i / 70); // runs and high bytes
    for (int i = 0; i < 256; ++i)
        pic.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                    static_cast<std::uint8_t>(i * 3),
                                                    static_cast<std::uint8_t>(255 - i)};
    return pic;
}

TEST(PicFile, WriterRoundTripsWithAStandardHeader) {
    const PicData pic = Sample(100, 37);
    const auto bytes = EncodePic(pic);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 8);
    EXPECT_EQ(bytes[65], 1) << "one plane";
    EXPECT_EQ(bytes[66] | bytes[67] << 8, 100) << "bytes per line";
    EXPECT_EQ(bytes[bytes.size() - kPicPaletteSize - 1], 12) << "palette marker";
    auto back = DecodePic(bytes, "X.pic");
    EXPECT_EQ(back.width, 100);
    EXPECT_EQ(back.height, 37);
    EXPECT_EQ(back.pixels, pic.pixels);
    EXPECT_EQ(back.palette, pic.palette);
    // Each row is coded on its own and no literal byte is 192 or above.
    EXPECT_THROW(EncodePic(Sample(6, 2)), PicError);
}

// An ordinary image program reads our file and writes its own, which decodes to the same pixels.
TEST(PicFile, OrdinaryImageProgramsAgree) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no image converter installed";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pic_interop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const PicData pic = Sample(64, 20);
    WritePicFile((dir / "ours.pic").string(), pic);
    const std::string command = "convert 'pcx:" + (dir / "ours.pic").string() +
                                "' -compress RLE 'pcx:" + (dir / "theirs.pic").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const PicData theirs = LoadPicFile((dir / "theirs.pic").string());
    ASSERT_EQ(theirs.width, 64);
    ASSERT_EQ(theirs.height, 20);
    // The program may order its palette differently: compare colours, not indices.
    for (std::size_t i = 0; i < pic.pixels.size(); ++i)
        ASSERT_EQ(theirs.palette[theirs.pixels[i]], pic.palette[pic.pixels[i]]) << "pixel " << i;
    fs::remove_all(dir);
}

} // namespace
} // namespace corvane
