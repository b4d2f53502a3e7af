// 256-entry colour tables, nearest-colour matching and the palette shared by all windows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

// The index of the entry nearest to `colour` (squared distance in RGB; the first of equals wins).
std::uint8_t NearestIndex(const Palette& palette, Rgb colour);

// For every entry of `from`, the index of the nearest entry of `to`: one lookup per colour, so that
// remapping a picture costs one table lookup per pixel.
std::array<std::uint8_t, 256> RemapTable(const Palette& from, const Palette& to);

// The one logical palette all windows draw through. It is made from the first picture realised while
// none exists, and discarded when a graphic set is loaded or a picture dialog opens or closes.
class SharedPalette {
public:
    // Makes the shared palette from `colours` unless one exists; returns the palette in force.
    const Palette& Realise(const Palette& colours);
    void Discard() { palette_.reset(); }
    bool Exists() const { return palette_.has_value(); }
    const Palette& Colours() const { return *palette_; } // only while Exists()

private:
    std::optional<Palette> palette_;
};

} // namespace corvane
