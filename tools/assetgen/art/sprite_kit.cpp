// Recurring sprite parts.
#include "sprite_kit.h"

namespace assetgen::art::kit {

void Tracks(SpritePainter& p, double x0, double x1, double y, double h) {
    p.Fill(RoundRect(x0, y, x1 - x0, h, h / 2), kTread);
    // There is one wheel per 0.9 h of length, with at least two, so n - 1 is never zero. The first
    // and last centres sit h / 2 in from the ends: x0 4, x1 28 and h 4 give n 6 and centres at 6,
    // 10, up to 26.
    const int n = std::max(2, static_cast<int>((x1 - x0) / (h * 0.9)));
    for (int i = 0; i < n; ++i) {
        const double cx = x0 + h / 2 + (x1 - x0 - h) * i / (n - 1);
        p.Fill(Circle(cx, y + h / 2, h * 0.3), kWheel);
    }
}

void Wheel(SpritePainter& p, double x, double y, double r) {
    p.Fill(Circle(x, y, r), kTread);
    p.Fill(Circle(x, y, r * 0.45), kWheel);
}

void Barrel(SpritePainter& p, double x0, double y0, double x1, double y1, double width) {
    p.Stroke(Line(x0, y0, x1, y1), kDarkMetal, width);
}

void Hull(SpritePainter& p, double x0, double x1, double y, double depth, Colour c) {
    // The top edge reaches 2 past x1, and the bottom is pulled in by 2 at each end, so both ends
    // slope.
    p.Fill(Poly({{x0, y - 3}, {x1 + 2, y - 4}, {x1 - 2, y + depth}, {x0 + 2, y + depth}}), c);
    // Boot topping: the dark band along the water line.
    p.Fill(Poly({{x0 + 1.5, y + depth - 1.5},
                 {x1 - 1.2, y + depth - 1.5},
                 {x1 - 2, y + depth},
                 {x0 + 2, y + depth}}),
           Rgb8(60, 40, 40));
}

void Wake(SpritePainter& p, double x0, double x1, double y) {
    p.Stroke(Line(x0 - 2, y + 0.5, x0 + 4, y + 0.5), kWhite, 1.6);
    p.Stroke(Line(x1 - 2, y + 0.5, x1 + 2, y + 0.5), kWhite, 1.4);
}

} // namespace assetgen::art::kit
