// Nearest-colour matching and the shared palette.
#include "palette.h"

namespace corvane {

// Squared distance decides the match. The strict less-than keeps the first of equal entries, so a
// colour stored at both 3 and 9 gives 3. An exact hit ends the search early.
std::uint8_t NearestIndex(const Palette& palette, Rgb colour) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const Rgb& p = palette[static_cast<std::size_t>(i)];
        const int dr = p.r - colour.r, dg = p.g - colour.g, db = p.b - colour.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Each of the 256 entries of `from` goes through NearestIndex over `to`, up to 65536 distance
// sums. A whole picture can then be remapped by lookup alone.
std::array<std::uint8_t, 256> RemapTable(const Palette& from, const Palette& to) {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < 256; ++i)
        table[i] = NearestIndex(to, from[i]);
    return table;
}

// The first palette realised wins. Until Discard, later calls ignore `colours` and return the one
// already made.
const Palette& SharedPalette::Realise(const Palette& colours) {
    if (!palette_)
        palette_ = colours;
    return *palette_;
}

} // namespace corvane
