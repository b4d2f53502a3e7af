// Our own lettering for the pictures: capitals, digits and a few marks as strokes on a 4 x 6 grid.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen::art {

// Adds the strokes of `text` to the current path, letters `height` high with the top left at (x, y),
// slanted by `slant` (0 upright). Returns the width taken.
double TextPath(cairo_t* cr, const std::string& text, double x, double y, double height, double slant = 0);
double TextWidth(const std::string& text, double height);

} // namespace assetgen::art
