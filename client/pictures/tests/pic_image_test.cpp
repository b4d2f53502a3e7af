// PicImage: drawing operations, loading with and without remapping, and the shared palette.
#include "pictures/pic_error.h"
#include "pictures/pic_image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

// Each pixel becomes the character '0' plus its index and each row ends in a newline, so the
// expected strings read as the picture; indices above 9 would print as non-digits, which is why
// these tests keep pixel values small.
std::string Picture(const PicImage& image) {
    std::string out;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            out += static_cast<char>('0' + image.Pixel(x, y));
        out += '\n';
    }
    return out;
}

TEST(PicImage, DrawingIsClippedToThePicture) {
    PicImage image(8, 5, Palette{});
    image.Clear(1);
    // Starting at x -2 and 4 wide, the rectangle is clipped to columns 0 and 1; rows 3 to 11 are
    // clipped to rows 3 and 4, giving the "22" at the bottom left.
    image.FillRect(-2, 3, 4, 9, 2);
    // Columns 3 to 7 and rows 0 to 3 get only their outline; the inside keeps the 1 from Clear.
    image.FrameRect(3, 0, 5, 4, 3);
    image.FillRect(6, 4, 0, 1, 9); // empty: nothing
    EXPECT_EQ(Picture(image), "11133333\n"
                              "11131113\n"
                              "11131113\n"
                              "22133333\n"
                              "22111111\n");
}

TEST(PicImage, DiscCoversDistancesBelowTheRadius) {
    PicImage image(8, 5, Palette{});
    // The cells one step and one diagonal step from (2, 2) are at distance 1 or about 1.41, below
    // the radius, so a 3 x 3 square is set; (4, 2) is at exactly 2 and stays 0.
    image.FillDisc(2, 2, 2, 1);
    // Only (6, 3), (7, 3), (6, 4) and (7, 4) lie in the picture and within distance 2; (5, 4) is
    // at exactly 2 and is left out.
    image.FillDisc(7, 4, 2, 2); // a corner: only the part inside
    EXPECT_EQ(Picture(image), "00000000\n"
                              "01110000\n"
                              "01110000\n"
                              "01110022\n"
                              "00000022\n")
        << "a distance equal to the radius is outside";
}

TEST(PicImage, StrideRoundsUpToFourBytes) {
    // 13 bytes round up to the next multiple of four, 16, while 12 is already one.
    EXPECT_EQ(PicImage(13, 1, Palette{}).Stride(), 16u);
    EXPECT_EQ(PicImage(12, 1, Palette{}).Stride(), 12u);
    EXPECT_TRUE(PicImage().Empty());
}

class PicImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs that happen at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() / ("pic_image_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // A 4 x 1 picture of pixels 0..3 whose colours are `colours` (other entries white).
    std::string Write(const std::string& name, std::array<Rgb, 4> colours) {
        // Width 4, height 1, pixels 0 to 3 and a palette that is filled just below.
        PicData pic{4, 1, {0, 1, 2, 3}, {}};
        pic.palette.fill({255, 255, 255});
        std::copy(colours.begin(), colours.end(), pic.palette.begin());
        const std::string path = (dir_ / name).string();
        WritePicFile(path, pic);
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(PicImageFiles, TheFirstRealisedPictureMakesTheSharedPalette) {
    const auto a = Write("a.pic", {Rgb{0, 0, 0}, {250, 0, 0}, {0, 250, 0}, {0, 0, 250}});
    const auto b = Write("b.pic", {Rgb{0, 0, 240}, {10, 10, 10}, {255, 5, 5}, {0, 255, 0}});
    SharedPalette shared;
    // The shared palette starts unset, so this first remapped load gives it a's colours.
    PicImage first = LoadPicImage(a, shared, true);
    EXPECT_EQ(first.Pixels()[1], 1) << "remapping onto its own palette changes nothing";
    EXPECT_EQ(shared.Colours()[1], (Rgb{250, 0, 0}));

    // Without remapping the pixels keep their indices into b's own palette.
    PicImage kept = LoadPicImage(b, shared, false);
    EXPECT_EQ(std::vector<std::uint8_t>(kept.Pixels().begin(), kept.Pixels().end()),
              (std::vector<std::uint8_t>{0, 1, 2, 3}));
    // Traced against a's colours: (0, 0, 240) is nearest blue at 3, (10, 10, 10) is nearest black
    // at 0, (255, 5, 5) red at 1 and (0, 255, 0) green at 2.
    PicImage remapped = LoadPicImage(b, shared, true);
    EXPECT_EQ(std::vector<std::uint8_t>(remapped.Pixels().begin(), remapped.Pixels().end()),
              (std::vector<std::uint8_t>{3, 0, 1, 2}))
        << "each pixel takes the nearest colour of the shared palette";
    EXPECT_EQ(remapped.ColourTable(), shared.Colours());

    // Once the shared palette is discarded, the next remapped load sets it again from its own
    // colours.
    shared.Discard();
    LoadPicImage(b, shared, true);
    EXPECT_EQ(shared.Colours()[0], (Rgb{0, 0, 240})) << "after discarding, the next picture rules";
}

TEST_F(PicImageFiles, BlankPictureTakesTheNamedPalette) {
    const auto a = Write("a.pic", {Rgb{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}});
    PicImage blank = CreateBlankPicImage(a, 64, 32);
    EXPECT_EQ(blank.Width(), 64);
    EXPECT_EQ(blank.ColourTable()[2], (Rgb{7, 8, 9}));
    // A missing palette file does not throw: the blank picture gets an all-zero colour table.
    EXPECT_EQ(CreateBlankPicImage((dir_ / "missing.pic").string(), 4, 4).ColourTable()[2], (Rgb{}));
}

TEST(Palette, NearestIsTheFirstOfEquals) {
    Palette p{};
    p.fill({200, 200, 200});
    p[5] = {10, 10, 10};
    p[9] = {10, 10, 10};
    // Entries 5 and 9 are equally near (10, 10, 10), and the lower index wins.
    EXPECT_EQ(NearestIndex(p, {12, 9, 10}), 5);
    // Every entry but 5 and 9 is (200, 200, 200) and equally near white, so index 0 is the first
    // of them.
    EXPECT_EQ(NearestIndex(p, {255, 255, 255}), 0);
}

} // namespace
} // namespace corvane
