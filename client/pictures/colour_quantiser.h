// Turning true-colour pictures into 256-colour ones: a palette chosen for the picture's colours (median
// cut refined by a few rounds of k-means), and matching colours to a palette. Used by our tools; the
// client itself only reads finished pictures.
#pragma once

#include "palette.h"

#include <array>
#include <span>
#include <unordered_map>
#include <vector>

namespace corvane {

// A palette whose first entries are `fixed` (in that order) and whose others are chosen for `pixels`.
// Every entry differs from every other, so matching a colour of the palette to it finds that very
// entry. Deterministic: the same pixels give the same palette.
Palette QuantisePalette(std::span<const Rgb> pixels, std::span<const Rgb> fixed);

// Finds the nearest usable entry of a palette, remembering colours already seen.
class PaletteMatcher {
public:
    // `usable[i]` false keeps entry i out of every match (a key colour, say).
    PaletteMatcher(const Palette& palette, const std::array<bool, 256>& usable);
    explicit PaletteMatcher(const Palette& palette);
    std::uint8_t Match(Rgb colour);
    std::vector<std::uint8_t> MatchAll(std::span<const Rgb> pixels);

private:
    Palette palette_;
    std::vector<std::uint8_t> candidates_;
    std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

} // namespace corvane
