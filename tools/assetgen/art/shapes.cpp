// Per-pixel shapes for terrain details.
#include "shapes.h"

namespace assetgen::art {

Shape Ellipse(double cx, double cy, double rx, double ry, Colour c, double dome, double rim) {
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    // This packs the centre into x0, y0 and the radii into x1, y1, the layout Measure reads for an
    // Ellipse.
    s.x0 = cx, s.y0 = cy, s.x1 = rx, s.y1 = ry, s.colour = c, s.dome = dome, s.rim = rim;
    return s;
}
Shape Disc(double cx, double cy, double r, Colour c, double dome, double rim) {
    return Ellipse(cx, cy, r, r, c, dome, rim);
}
Shape Capsule(double ax, double ay, double bx, double by, double r, Colour c, double dome, double rim) {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    // The radius goes in x2 because x1, y1 hold the capsule's second end point.
    s.x0 = ax, s.y0 = ay, s.x1 = bx, s.y1 = by, s.x2 = r, s.colour = c, s.dome = dome, s.rim = rim;
    return s;
}
Shape Box(double cx, double cy, double hx, double hy, Colour c, double dome, double rim) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.x0 = cx, s.y0 = cy, s.x1 = hx, s.y1 = hy, s.colour = c, s.dome = dome, s.rim = rim;
    return s;
}
Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy, Colour c, double dome,
               double rim) {
    Shape s;
    s.kind = Shape::Kind::Triangle;
    s.x0 = ax, s.y0 = ay, s.x1 = bx, s.y1 = by, s.x2 = cx, s.y2 = cy, s.colour = c, s.dome = dome,
    s.rim = rim;
    return s;
}
Shape Shadow(Shape s, double dx, double dy, double alpha) {
    // Ellipse and box keep half sizes in x1, y1, so only their centre moves. Capsule and triangle
    // move every point, and a capsule's radius in x2 stays as it is. The copy then becomes a flat,
    // rimless dark glaze at `alpha`.
    s.x0 += dx, s.y0 += dy;
    if (s.kind == Shape::Kind::Capsule || s.kind == Shape::Kind::Triangle)
        s.x1 += dx, s.y1 += dy;
    if (s.kind == Shape::Kind::Triangle)
        s.x2 += dx, s.y2 += dy;
    s.colour = {0.05, 0.07, 0.04};
    s.dome = 0, s.rim = 0, s.alpha = alpha;
    return s;
}

namespace {

// Signed distance (negative inside) and a surface normal's x and y (pointing outward, length <= 1).
struct Hit {
    double distance;
    double nx, ny;
};

Hit Measure(const Shape& s, double u, double v) {
    switch (s.kind) {
    case Shape::Kind::Ellipse: {
        // Scaling by the radii puts the boundary at r = 1. (r - 1) times the smaller radius is
        // exact for a circle and an estimate otherwise. Example: radii 4 and 2 with a point 2
        // right of the centre gives r = 0.5 and a distance of -1.
        const double dx = (u - s.x0) / s.x1, dy = (v - s.y0) / s.y1;
        const double r = std::sqrt(dx * dx + dy * dy);
        return {(r - 1) * std::min(s.x1, s.y1), std::clamp(dx, -1.0, 1.0), std::clamp(dy, -1.0, 1.0)};
    }
    case Shape::Kind::Capsule: {
        const double bax = s.x1 - s.x0, bay = s.y1 - s.y0;
        // t is the projection onto the segment, clamped to its ends. The 1e-9 floor lets a
        // zero-length capsule act as a disc, and the offset divided by the radius is shorter than
        // 1 inside.
        const double t =
            Clamp01(((u - s.x0) * bax + (v - s.y0) * bay) / std::max(1e-9, bax * bax + bay * bay));
        const double dx = u - (s.x0 + t * bax), dy = v - (s.y0 + t * bay);
        const double d = std::sqrt(dx * dx + dy * dy);
        return {d - s.x2, dx / s.x2, dy / s.x2};
    }
    case Shape::Kind::Box: {
        // qx and qy are how far past each half size the point lies. Outside, the distance is the
        // length of the positive parts; inside, it is the larger of the negative ones. Example:
        // half sizes 3 and 2 with the point at (1, 0) from the centre give -2.
        const double qx = std::abs(u - s.x0) - s.x1, qy = std::abs(v - s.y0) - s.y1;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return {outside + std::min(std::max(qx, qy), 0.0), (u - s.x0) / s.x1, (v - s.y0) / s.y1};
    }
    case Shape::Kind::Triangle: {
        auto edge = [&](double ax, double ay, double bx, double by) {
            const double ex = bx - ax, ey = by - ay;
            const double t = Clamp01(((u - ax) * ex + (v - ay) * ey) / (ex * ex + ey * ey));
            return std::hypot(u - ax - t * ex, v - ay - t * ey);
        };
        const double d = std::min(
            {edge(s.x0, s.y0, s.x1, s.y1), edge(s.x1, s.y1, s.x2, s.y2), edge(s.x2, s.y2, s.x0, s.y0)});
        auto side = [&](double ax, double ay, double bx, double by) {
            return (bx - ax) * (v - ay) - (by - ay) * (u - ax);
        };
        const double s0 = side(s.x0, s.y0, s.x1, s.y1), s1 = side(s.x1, s.y1, s.x2, s.y2),
                     s2 = side(s.x2, s.y2, s.x0, s.y0);
        // The point counts as inside when all three signs agree either way, so either winding
        // works.
        const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        const double cx = (s.x0 + s.x1 + s.x2) / 3, cy = (s.y0 + s.y1 + s.y2) / 3;
        // The normal is the offset from the centroid divided by the centroid's distance to the
        // first vertex, floored at 1e-6.
        const double span = std::max(1e-6, std::hypot(s.x0 - cx, s.y0 - cy));
        return {inside ? -d : d, (u - cx) / span, (v - cy) / span};
    }
    }
    // The distance here is positive, so a kind not handled above never takes paint.
    return {1, 0, 0};
}

} // namespace

Colour PaintShapes(const std::vector<Shape>& shapes, double u, double v, Colour under) {
    Colour c = under;
    for (const Shape& s : shapes) {
        const Hit h = Measure(s, u, v);
        if (h.distance > 0)
            continue;
        Colour paint = s.colour;
        if (s.dome > 0) {
            // Light from the upper left; the rim of a dome turns away from it.
            const double light = -(h.nx + h.ny) * 0.7071;
            paint = Scale(paint, 1 + s.dome * 0.45 * light);
        }
        // The rim is the band that lies inside the edge, within `rim` of it.
        if (s.rim > 0 && -h.distance < s.rim)
            paint = Scale(paint, 0.55);
        // An alpha of 1 or more replaces the colour; below 1 it mixes the shape's paint over what
        // earlier shapes left.
        c = s.alpha >= 1 ? paint : Mix(c, paint, s.alpha);
    }
    return c;
}

} // namespace assetgen::art
