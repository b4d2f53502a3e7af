// The kit our pictures are painted with: a Cairo canvas with skies, ridges, lettering, sprites and
// tiles drawn large, turned into a 256-colour PIC at the end.
#pragma once

#include "art_math.h"

#include "pictures/pic_file.h"

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

namespace assetgen::art {

class Scene {
public:
    Scene(int width, int height);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    cairo_t* Cr() { return cr_; }
    // The canvas as drawn, alpha kept: for pictures that leave the game as PNG (the desktop icon).
    cairo_surface_t* Surface() { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(Colour c);
    void SetColour(Colour c, double alpha = 1);
    void VerticalGradient(double x, double y, double w, double h, Colour top, Colour bottom);
    // A ridge line across the picture from `baseY`, rising and falling by `amplitude`, filled down to
    // the bottom with a gradient.
    void Ridge(double baseY, double amplitude, int bumps, std::uint32_t seed, Colour top, Colour bottom);
    // Fills below a ridge (or everything when `topY` is empty) with a ground texture sampled at `scale`
    // pixels per texture repeat.
    void Texture(const std::function<Colour(double, double)>& texture, double scale,
                 const std::function<double(double)>& topY = {});
    void Glow(double x, double y, double radius, Colour c, double alpha);
    void Smoke(double x, double y, double size, std::uint32_t seed);
    void Burst(double x, double y, double radius, Colour c);
    void Stars(int count, double maxY, std::uint32_t seed);
    // Soft clouds across the sky above `maxY`.
    void Clouds(int count, double maxY, std::uint32_t seed);
    // Lettering with an outline and a vertical gradient; `centreX` centres it on that x.
    void Title(const std::string& text, double centreX, double y, double height, Colour top, Colour bottom,
               Colour outline, double slant = 0.12);
    // Object sprite `sprite` drawn `size` pixels square with its top left at (x, y).
    void Sprite(int sprite, double x, double y, int size, Colour owner);
    // A terrain tile `size` pixels square.
    void Tile(int code, int x, int y, int size);

    // The PIC: with `background`, pixels of exactly that colour take a palette entry of their own (the
    // dialogs replace it by their face colour); with `keepTransparency`, pixels left clear become the
    // transparent key.
    corvane::PicData Finish(std::optional<Colour> background = {}, bool keepTransparency = false);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace assetgen::art
