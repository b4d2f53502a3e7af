// Drawing a sprite with Cairo in a 32-unit square at any pixel size, keeping apart the parts that take
// the owner's colour. The result is a sprite's pixels: transparent, owner colour, or art.
#pragma once

#include "art_math.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace assetgen::art {

// Fill colour meaning "the owner's colour" (recoloured when drawn).
inline constexpr Colour kTeam{-1, -1, -1};

struct SpritePixel {
    enum class Kind { Transparent, Team, Art } kind = Kind::Transparent;
    Colour colour;
};

class SpritePainter {
public:
    explicit SpritePainter(int size);
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    int Size() const { return size_; }
    // One pixel of the final sprite in drawing units.
    double Pixel() const { return 32.0 / size_; }

    using Path = std::function<void(cairo_t*)>;
    void Fill(const Path& path, Colour c);
    // A fill lit from the upper left: `c` at the top, darker toward the bottom (team fills stay flat).
    void FillShaded(const Path& path, Colour c, double top, double bottom, double y0, double y1);
    void Stroke(const Path& path, Colour c, double width);

    void Save();
    void Restore();
    void Translate(double x, double y);
    void Rotate(double radians);
    void ScaleBy(double sx, double sy);

    // The pixels, with a dark outline added around the silhouette so that it reads on any ground.
    std::vector<SpritePixel> Finish(bool outline = true);

private:
    void Both(const std::function<void(cairo_t*)>& f);
    int size_;
    cairo_surface_t* artSurface_;
    cairo_surface_t* maskSurface_;
    cairo_t* art_;
    cairo_t* mask_;
};

// Path helpers in drawing units.
SpritePainter::Path Rect(double x, double y, double w, double h);
SpritePainter::Path RoundRect(double x, double y, double w, double h, double r);
SpritePainter::Path Circle(double cx, double cy, double r);
SpritePainter::Path EllipsePath(double cx, double cy, double rx, double ry);
SpritePainter::Path Poly(std::vector<std::pair<double, double>> points);
SpritePainter::Path Line(double x0, double y0, double x1, double y1);

} // namespace assetgen::art
