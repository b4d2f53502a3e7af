// The generated art as the game reads it.
#include "game_colours.h"

#include "game/model/tile_codes.h"
#include "game/model/unit_types.h"
#include "pictures/graphic_set.h"
#include "pictures/pic_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// A path defined outside this file; every test reads the generated game files from it.
const std::string kGameDir = CORVANE_GAME_DIR;

// Loads the graphic set once for the whole suite. The tests only read the two shared objects, and
// TearDownTestSuite deletes them.
class GeneratedSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shared_ = new SharedPalette;
        tables_ = new SpriteTables;
        LoadGraphicSet(kGameDir + "/Standard.Set", *shared_, *tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete shared_;
    }
    static SharedPalette* shared_;
    static SpriteTables* tables_;
};
SharedPalette* GeneratedSet::shared_ = nullptr;
SpriteTables* GeneratedSet::tables_ = nullptr;

TEST_F(GeneratedSet, SizePaletteKeysAndSwatches) {
    const PicData set = LoadPicFile(kGameDir + "/Standard.Set");
    EXPECT_EQ(set.width, kGraphicSetWidth);
    EXPECT_EQ(set.height, kGraphicSetHeight);
    // Distinct entries: remapping the set onto its own palette must change no pixel.
    std::set<std::uint32_t> colours;
    // Packs each entry as 0xRRGGBB, so two entries collide only if all three channels match.
    for (Rgb c : set.palette)
        colours.insert(c.r << 16 | c.g << 8 | c.b);
    EXPECT_EQ(colours.size(), 256u);
    const SpriteKeys keys = tables_->Keys();
    // If the two keys shared one index, owner-coloured pixels could not be told apart from
    // see-through ones.
    EXPECT_NE(keys.recolour, keys.transparent);
    for (int p = 0; p < kPlayerColourCount; ++p)
        EXPECT_EQ(shared_->Colours()[tables_->PlayerColour(p)],
                  assetgen::art::kPlayerColours[static_cast<std::size_t>(p)]);
    for (int c = 0; c < kTerrainColourCount; ++c) {
        const Rgb radar = shared_->Colours()[tables_->TerrainClassColour(c)];
        EXPECT_EQ(radar, assetgen::art::kTerrainClassColours[static_cast<std::size_t>(c)]);
        // Where no graphic set is at hand (map previews in our tools) the same colours are used.
        const std::uint32_t fallback = DefaultTerrainClassColour(static_cast<TerrainClass>(c));
        // Unpacks the 0xRRGGBB fallback into an Rgb so it can be compared with the palette colour.
        EXPECT_EQ(radar, (Rgb{static_cast<std::uint8_t>(fallback >> 16),
                              static_cast<std::uint8_t>(fallback >> 8), static_cast<std::uint8_t>(fallback)}))
            << "terrain class " << c;
    }
}

// Terrain tiles must never contain key indices, since those would be recoloured or left
// see-through. Every sprite in use needs both an owner-colour pixel and a transparent one, and
// every other sprite must be fully transparent.
TEST_F(GeneratedSet, TilesNeverHoldKeysAndSpritesShowTheirOwner) {
    const SpriteKeys keys = tables_->Keys();
    std::set<int> pictures;
    for (const UnitType& t : UnitTypeTable)
        pictures.insert(t.picture);
    // Sprite indices checked as in use although no unit type names them.
    for (int k : {50, 51, 52, 53, 55, 56, 57, 58, 59, 54, 30, 31, 32, 46})
        pictures.insert(k);
    for (int z = 0; z < kZoomLevelCount; ++z) {
        for (int t = 0; t < kTerrainTileCount; ++t)
            for (std::uint8_t p : tables_->Tile(z, t).pixels)
                ASSERT_TRUE(p != keys.recolour && p != keys.transparent) << "zoom " << z << " tile " << t;
        for (int k = 0; k < kObjectSpriteCount; ++k) {
            const auto& px = tables_->ObjectSprite(z, k).pixels;
            const bool owner = std::find(px.begin(), px.end(), keys.recolour) != px.end();
            const bool clear = std::find(px.begin(), px.end(), keys.transparent) != px.end();
            if (pictures.count(k)) {
                EXPECT_TRUE(owner) << "zoom " << z << " sprite " << k << " shows no owner colour";
                EXPECT_TRUE(clear) << "zoom " << z << " sprite " << k << " fills its whole cell";
            } else {
                // std::count returns a signed difference type, so the size is cast to long before
                // the comparison.
                EXPECT_EQ(std::count(px.begin(), px.end(), keys.transparent), static_cast<long>(px.size()))
                    << "unused sprite " << k << " should be empty";
            }
        }
        // Marker 3 is checked as the cursor, which must carry the owner colour at every zoom.
        EXPECT_NE(std::find(tables_->Marker(z, 3).pixels.begin(), tables_->Marker(z, 3).pixels.end(),
                            keys.recolour),
                  tables_->Marker(z, 3).pixels.end())
            << "the cursor takes the player's colour";
    }
}

// Overlays drawn over a city must never pass for the cursor: the fort keeps its walls off the cell's
// upper corners, where the cursor's brackets are.
TEST_F(GeneratedSet, TheFortOverlayDoesNotLookLikeTheCursor) {
    const SpriteKeys keys = tables_->Keys();
    const auto& fort = tables_->ObjectSprite(0, 56).pixels;
    const auto& cursor = tables_->Marker(0, 3).pixels;
    // Counts non-transparent pixels in an 8×8 block of a sprite that is 32 pixels wide. x0 of 0
    // and 24 select the upper-left and upper-right corners.
    auto opaque = [&](const std::vector<std::uint8_t>& px, int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x)
                n += px[static_cast<std::size_t>(y * 32 + x)] != keys.transparent;
        return n;
    };
    for (int x0 : {0, 24}) {
        EXPECT_GT(opaque(cursor, x0, 0), 0) << "the cursor marks its upper corners";
        EXPECT_EQ(opaque(fort, x0, 0), 0) << "the fort reaches into an upper corner at x " << x0;
    }
}

// Mean colour difference between two columns (or rows) of tiles at zoom 0.
double LineDifference(const Sprite& a, bool aColumn, int aIndex, const Sprite& b, bool bColumn, int bIndex,
                      const Palette& palette) {
    // Column c reads pixel i·32 + c and row r reads r·32 + i. The sum covers the three channels of
    // each pixel, so the mean per pixel lies between 0 and 765.
    double sum = 0;
    for (int i = 0; i < 32; ++i) {
        const int pa = aColumn ? i * 32 + aIndex : aIndex * 32 + i,
                  pb = bColumn ? i * 32 + bIndex : bIndex * 32 + i;
        const Rgb ca = palette[a.pixels[static_cast<std::size_t>(pa)]],
                  cb = palette[b.pixels[static_cast<std::size_t>(pb)]];
        // The Rgb channels are promoted to int before subtracting, so std::abs sees the signed
        // difference.
        sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
    }
    return sum / 32;
}

TEST_F(GeneratedSet, NeighbouringTilesJoinWithoutSeams) {
    // Pairs that the map's rules put side by side: (left, right) and (upper, lower).
    const std::pair<int, int> across[] = {{0, 0},     {0, 1},   {1, 163}, {4, 5},   {5, 4},   {60, 62},
                                          {63, 63},   {77, 77}, {30, 30}, {30, 36}, {99, 99}, {133, 133},
                                          {144, 144}, {46, 46}, {58, 58}, {57, 58}, {58, 54}, {2, 4},
                                          {4, 3},     {28, 29}, {45, 46}};
    const std::pair<int, int> down[] = {{60, 58}, {59, 60}, {35, 35}, {98, 98}, {42, 42}, {42, 41},
                                        {5, 15},  {14, 4},  {29, 28}, {28, 24}, {77, 78}, {0, 155}};
    const Palette& palette = shared_->Colours();
    auto check = [&](int a, int b, bool horizontal) {
        const Sprite &ta = tables_->Tile(0, a), &tb = tables_->Tile(0, b);
        // Across pairs compare a's right column with b's left column; down pairs compare a's
        // bottom row with b's top row.
        const double seam = LineDifference(ta, horizontal, 31, tb, horizontal, 0, palette);
        // What neighbouring lines inside the tiles differ by: the texture's own grain.
        const double grain = (LineDifference(ta, horizontal, 30, ta, horizontal, 31, palette) +
                              LineDifference(tb, horizontal, 0, tb, horizontal, 1, palette)) /
                             2;
        // The seam may be at most twice the grain plus a fixed slack. For example, a grain of 10
        // allows a seam of up to 32.
        EXPECT_LE(seam, 2.0 * grain + 12) << (horizontal ? "across " : "down ") << a << " | " << b;
    };
    for (auto [a, b] : across)
        check(a, b, true);
    for (auto [a, b] : down)
        check(a, b, false);
}

// Lab distance between player colours as people with each kind of colour blindness see them.
TEST(PlayerColours, StayApartForColourBlindPlayers) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    // Each matrix maps a linear RGB colour to how it appears in that kind of vision. "normal" is
    // the identity matrix.
    const std::pair<const char*, Matrix> views[] = {
        {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protan",
         {{{0.152286, 1.052583, -0.204868},
           {0.114503, 0.786281, 0.099216},
           {-0.003882, -0.048116, 1.051998}}}},
        {"deutan",
         {{{0.367322, 0.860646, -0.227968},
           {0.280085, 0.672501, 0.047413},
           {-0.011820, 0.042940, 0.968881}}}},
        {"tritan",
         {{{1.255528, -0.076749, -0.178779},
           {-0.078411, 0.930809, 0.147602},
           {0.004733, 0.691367, 0.303900}}}},
    };
    // Decodes one sRGB channel in 0..1 into linear light.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Converts linear RGB to CIELAB: an RGB-to-XYZ matrix, with X and Z scaled by the white point,
    // then the usual cube-root curve with its linear part near black.
    auto lab = [](std::array<double, 3> l) {
        const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.9505;
        const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.089;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    for (const auto& [name, m] : views) {
        std::vector<std::array<double, 3>> seen;
        for (Rgb c : assetgen::art::kPlayerColours) {
            const std::array<double, 3> l = {linear(c.r / 255.0), linear(c.g / 255.0), linear(c.b / 255.0)};
            std::array<double, 3> s{};
            // The simulated colour is clamped to 0..1 per channel so that the Lab conversion only
            // sees colours a screen can show.
            for (int i = 0; i < 3; ++i)
                s[static_cast<std::size_t>(i)] = std::clamp(m[static_cast<std::size_t>(i)][0] * l[0] +
                                                                m[static_cast<std::size_t>(i)][1] * l[1] +
                                                                m[static_cast<std::size_t>(i)][2] * l[2],
                                                            0.0, 1.0);
            seen.push_back(lab(s));
        }
        // Every pair of players must stay more than 15 Lab units apart in every view.
        for (std::size_t a = 0; a < seen.size(); ++a)
            for (std::size_t b = a + 1; b < seen.size(); ++b) {
                const double d =
                    std::hypot(seen[a][0] - seen[b][0], seen[a][1] - seen[b][1], seen[a][2] - seen[b][2]);
                EXPECT_GT(d, 15) << name << ": players " << a << " and " << b;
            }
    }
}

TEST(Pictures, SizesPiecesAndBackgrounds) {
    struct Expect {
        const char* name;
        int minWidth, minHeight;
    };
    const Expect pictures[] = {
        {"Base.pic", 604, 246},
        {"BaseEstablish.pic", 100, 100},
        {"BaseConquered.pic", 100, 100},
        {"CityConquered.pic", 100, 100},
        {"CityGrass.pic", 400, 200},
        {"CitySnow.pic", 400, 200},
        {"CityDesert.pic", 400, 200},
        {"CityForest.pic", 400, 200},
        {"Iron.pic", 404, 254 + 95},
        {"Wood.pic", 404, 254 + 164},
        {"Oil.pic", 404, 254 + 169},
        {"Gold.pic", 404, 254 + 121},
        {"Intro.pic", 320, 200},
        {"NewGame.pic", 64, 64},
        {"Human.pic", 32, 32},
        {"Computer.pic", 32, 32},
        {"Computer2.pic", 32, 32},
        {"Paix.pic", 64, 64},
        {"Dead.pic", 200, 150},
        {"Fin.pic", 200, 150},
        {"NewMail.pic", 64, 64},
        {"WarReport.pic", 64, 64},
        {"University.pic", 128, 64},
        {"HOF.pic", 300, 50},
        {"Alliance.pic", 100, 50},
        {"Corvanet.pic", 200, 32},
        {"CVLogo.pic", 32, 32},
        {"CVBanner.pic", 200, 32},
        {"Bulb.pic", 32, 48},
    };
    for (const auto& p : pictures) {
        const PicData pic = LoadPicFile(kGameDir + "/" + p.name);
        // Every picture's width must be a multiple of 4.
        EXPECT_EQ(pic.width % 4, 0) << p.name;
        EXPECT_GE(pic.width, p.minWidth) << p.name;
        EXPECT_GE(pic.height, p.minHeight) << p.name;
    }
    // The pieces drawn transparently keep the set's transparent key (palette entry 0) around them.
    struct Piece {
        const char* name;
        int x, y, w, h;
    };
    // The rectangles that the game draws with transparency. Each must contain at least one key
    // pixel, and more than a tenth of it must be drawn; for Base that is more than 112·92/10 =
    // 1030 pixels.
    const Piece pieces[] = {{"Base.pic", 0, 154, 112, 92},
                            {"Iron.pic", 0, 254, 180, 95},
                            {"Wood.pic", 0, 254, 272, 164},
                            {"Oil.pic", 0, 254, 164, 169},
                            {"Gold.pic", 0, 254, 164, 121}};
    for (const auto& piece : pieces) {
        const PicData pic = LoadPicFile(kGameDir + "/" + piece.name);
        int clear = 0, drawn = 0;
        for (int y = piece.y; y < piece.y + piece.h; ++y)
            for (int x = piece.x; x < piece.x + piece.w; ++x)
                (pic.pixels[static_cast<std::size_t>(y * pic.width + x)] == 0 ? clear : drawn)++;
        EXPECT_GT(clear, 0) << piece.name;
        EXPECT_GT(drawn, piece.w * piece.h / 10) << piece.name;
        // Palette entry 0, the transparent key, must be magenta.
        EXPECT_EQ(pic.palette[0], (Rgb{255, 0, 255})) << piece.name;
    }
    // Pictures shown on a dialog's face: the top-left pixel is a background entry no drawing uses.
    for (const char* name : {"NewGame.pic", "Human.pic", "Paix.pic", "Corvanet.pic"}) {
        const PicData pic = LoadPicFile(kGameDir + "/" + name);
        // The top-left pixel must use palette index 2.
        EXPECT_EQ(pic.pixels[0], 2) << name;
    }
}

// Runs the generator into a temporary directory named after the process. Each file it writes must
// equal, byte for byte, the file of the same name in the game directory.
TEST(Generator, DrawingTwiceGivesTheSameBytes) {
    const fs::path dir = fs::temp_directory_path() / ("art_again_" + std::to_string(::getpid()));
    const std::string command = std::string(ASSETGEN) + " art " + dir.string();
    // Stops the test if the generator fails, since otherwise there would be nothing to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(bytes(entry.path()), bytes(fs::path(kGameDir) / entry.path().filename()))
            << entry.path().filename();
        ++compared;
    }
    // The generator must write exactly 30 files. A missing or extra file shows up here even when
    // every file that exists matches.
    EXPECT_EQ(compared, 30);
    fs::remove_all(dir);
}

} // namespace
