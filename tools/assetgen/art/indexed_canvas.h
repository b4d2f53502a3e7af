// A picture on its way to 256 colours: true-colour art plus pixels pinned to fixed palette entries (the
// keys, the swatches, a picture's flat background), quantised in one step at the end.
#pragma once

#include "art_math.h"

#include "pictures/pic_file.h"

#include <string>
#include <vector>

namespace assetgen::art {

// The palette entries every picture we make starts with. Pictures that hold pieces drawn transparently
// (the mine factories, the base's radar) share the graphic set's transparent key at the same index.
inline constexpr int kTransparentIndex = 0;
inline constexpr int kRecolourIndex = 1;
inline constexpr corvane::Rgb kTransparentColour{255, 0, 255};
inline constexpr corvane::Rgb kRecolourColour{0, 255, 255};

class IndexedCanvas {
public:
    IndexedCanvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetArt(int x, int y, Colour c);
    // Pins a pixel to a fixed entry (an index below the number of fixed colours).
    void SetFixed(int x, int y, int index);
    void FillFixed(int x, int y, int w, int h, int index);
    void FillArt(int x, int y, int w, int h, Colour c);

    // Quantises the art onto a palette that starts with `fixed`. Art pixels never take the first
    // `reserved` entries (the keys, and a flat background that dialogs replace).
    corvane::PicData Finish(const std::vector<corvane::Rgb>& fixed, int reserved = 2) const;

private:
    int width_, height_;
    std::vector<Colour> art_;
    std::vector<int> fixed_; // -1: art
};

// The two keys, the start of every picture's palette.
std::vector<corvane::Rgb> KeyColours();

} // namespace assetgen::art
