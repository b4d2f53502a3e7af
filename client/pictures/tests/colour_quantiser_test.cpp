// Choosing a 256-colour palette for our tools, and matching colours to it.
#include "pictures/colour_quantiser.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

// Packs each colour into one 24-bit number, so the set's size is the count of distinct entries.
std::set<std::uint32_t> Distinct(const Palette& p) {
    std::set<std::uint32_t> out;
    for (Rgb c : p)
        out.insert(c.r << 16 | c.g << 8 | c.b);
    return out;
}

// There are three distinct colours among the pixels, one of them equal to a fixed colour. The
// fixed ones must keep places 0 and 1, and every pixel colour must come back exactly.
TEST(ColourQuantiser, FewColoursAreKeptExactlyAfterTheFixedOnes) {
    const std::vector<Rgb> fixed = {{255, 0, 255}, {0, 255, 255}};
    const std::vector<Rgb> pixels = {{10, 20, 30}, {0, 255, 255}, {10, 20, 30}, {200, 100, 0}};
    const Palette p = QuantisePalette(pixels, fixed);
    EXPECT_EQ(p[0], fixed[0]);
    EXPECT_EQ(p[1], fixed[1]);
    EXPECT_EQ(Distinct(p).size(), 256u) << "every entry unique, so remapping onto itself changes nothing";
    PaletteMatcher matcher(p);
    for (Rgb c : pixels)
        EXPECT_EQ(p[matcher.Match(c)], c);
}

TEST(ColourQuantiser, ManyColoursStayClose) {
    std::vector<Rgb> pixels;
    // A grid of 32 x 32 x 16 = 16384 colours, far more than 256 entries can hold.
    for (int r = 0; r < 256; r += 8)
        for (int g = 0; g < 256; g += 8)
            for (int b = 0; b < 256; b += 16)
                pixels.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                  static_cast<std::uint8_t>(b)});
    const Palette p = QuantisePalette(pixels, {});
    EXPECT_EQ(p, QuantisePalette(pixels, {})) << "deterministic";
    EXPECT_EQ(Distinct(p).size(), 256u);
    PaletteMatcher matcher(p);
    int worst = 0;
    for (Rgb c : pixels) {
        const Rgb m = p[matcher.Match(c)];
        worst = std::max({worst, std::abs(m.r - c.r), std::abs(m.g - c.g), std::abs(m.b - c.b)});
    }
    // Each channel of every match must lie within 39 of the colour asked for.
    EXPECT_LT(worst, 40);
}

TEST(ColourQuantiser, UnusableEntriesAreNeverMatched) {
    // Entry i is pure red of level i, so entries 99 and 101 both lie at distance 1 from {100, 0,
    // 0} once 100 is barred.
    Palette p{};
    for (int i = 0; i < 256; ++i)
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0, 0};
    std::array<bool, 256> usable;
    usable.fill(true);
    usable[100] = false;
    PaletteMatcher matcher(p, usable);
    const std::uint8_t m = matcher.Match({100, 0, 0});
    EXPECT_TRUE(m == 99 || m == 101);
}

} // namespace
} // namespace corvane
