// Shapes sampled per pixel for the details painted onto terrain tiles (trees, rocks, logs, fields): each
// answers whether a point lies inside and how a light from the upper left falls on it there.
#pragma once

#include "art_math.h"

#include <optional>
#include <vector>

namespace assetgen::art {

struct Shape {
    enum class Kind { Ellipse, Capsule, Box, Triangle } kind = Kind::Ellipse;
    double x0 = 0, y0 = 0; // ellipse, box: centre; capsule, triangle: first point
    double x1 = 0, y1 = 0; // ellipse, box: half sizes; capsule, triangle: second point
    double x2 = 0, y2 = 0; // capsule: radius in x2; triangle: third point
    Colour colour;
    double dome = 0.5;  // how strongly the surface is shaded as a dome (0 flat)
    double rim = 0.0;   // width of a darker outline, in tile units
    double alpha = 1.0; // below 1: a glaze over what lies underneath (shadows, water sheen)
};

Shape Ellipse(double cx, double cy, double rx, double ry, Colour c = {}, double dome = 0.5, double rim = 0.0);
Shape Disc(double cx, double cy, double r, Colour c = {}, double dome = 0.5, double rim = 0.0);
Shape Capsule(double ax, double ay, double bx, double by, double r, Colour c = {}, double dome = 0.4,
              double rim = 0.0);
Shape Box(double cx, double cy, double hx, double hy, Colour c = {}, double dome = 0.0, double rim = 0.0);
Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy, Colour c = {},
               double dome = 0.0, double rim = 0.0);
Shape Shadow(Shape s, double dx, double dy, double alpha = 0.35);

// Paints the shapes in order over `under` at (u, v).
Colour PaintShapes(const std::vector<Shape>& shapes, double u, double v, Colour under);

} // namespace assetgen::art
