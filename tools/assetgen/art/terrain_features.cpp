// Farms, sites, resources and landmarks on terrain tiles.
#include "terrain_features.h"

#include "shapes.h"
#include "terrain_ground.h"

#include <map>

namespace assetgen::art {
namespace {

// Forest tiles with something in the middle open a clearing of grass around it.
Colour Clearing(double u, double v, double radius) {
    // This is the distance from the tile centre, roughened by noise of about 3 percent so the
    // clearing's edge is not a perfect circle.
    const double d = std::hypot(u - 0.5, v - 0.5) + 0.03 * PeriodicNoise(u, v, 8, 501);
    // ForestAt receives d - radius, which is negative inside the clearing. There its crowns shrink
    // to nothing and it returns the negative sentinel, so the grass shows. For example, radius
    // 0.44 at the centre gives g = -0.44.
    const Colour f = ForestAt(u, v, d - radius);
    return f.r < 0 ? GrassAt(u, v) : f;
}

// kind picks one of four crop colours, taken modulo 4.
Colour Crop(int kind, double u, double v, bool alongX) {
    static const Colour kCrops[4] = {Rgb8(222, 188, 86), Rgb8(118, 172, 62), Rgb8(136, 98, 62),
                                     Rgb8(200, 160, 70)};
    // The sine has ten periods across the tile. It varies with v when alongX is set, so the rows
    // then run along x.
    const double rows = std::sin(2 * M_PI * (alongX ? v : u) * 10);
    return Scale(kCrops[kind % 4], 1 + 0.1 * rows + 0.04 * PeriodicNoise(u, v, 32, 502));
}

// The fields fill 0.1 to 0.9 on each axis and are split into four quadrants by a track of
// half-width 0.025. Anything in the margin keeps the caller's colour.
Colour Fields(double u, double v, Colour around) {
    const double m = 0.1;
    if (u < m || u > 1 - m || v < m || v > 1 - m)
        return around;
    const double gap = 0.025;
    if (std::abs(u - 0.5) < gap || std::abs(v - 0.5) < gap)
        return Rgb8(150, 124, 88); // the track between the fields
    const int qx = u > 0.5, qy = v > 0.5;
    // The quadrant index qx + 2 qy maps to a crop: 0 to 0, 1 to 2, 2 to 3 and 3 to 1. The diagonal
    // quadrants plough along x and the other two across, so neighbouring fields have rows at right
    // angles.
    const int kind = qx + 2 * qy;
    Colour c = Crop(kind == 3 ? 1 : kind == 1 ? 2 : kind == 2 ? 3 : 0, u, v, (qx + qy) % 2 == 0);
    // edge is the distance to the nearest border of this field, either the margin or the track.
    // Points within 0.02 of it become hedge, so u = 0.11 (0.01 in) is hedge and u = 0.13 is crop.
    const double edge =
        std::min({u - m, 1 - m - u, v - m, 1 - m - v, std::abs(u - 0.5) - gap, std::abs(v - 0.5) - gap});
    if (edge < 0.02)
        c = Rgb8(60, 100, 40); // hedges
    return c;
}

std::vector<Shape> Barn() {
    return {Shadow(Box(0.5, 0.5, 0.09, 0.07), 0.03, 0.03),
            Box(0.5, 0.5, 0.09, 0.07, Rgb8(176, 58, 44), 0, 0.02),
            Box(0.5, 0.5, 0.09, 0.012, Rgb8(120, 40, 32))};
}

Colour Farm(const TileSpec& t, double u, double v, Colour c) {
    switch (t.base) {
    case Ground::Desert: {
        const double d = std::hypot(u - 0.5, v - 0.5);
        // The desert farm is one round field of radius 0.4. The sine makes bands about 0.11 apart
        // in d, the arm runs from the hub toward +u, the rim lies beyond 0.38, and the hub is
        // inside 0.03.
        if (d < 0.4) {
            Colour green = Scale(Rgb8(104, 164, 60), 1 + 0.12 * std::sin(d * 2 * M_PI * 9));
            if (std::abs(v - 0.5) < 0.012 && u > 0.5)
                green = Rgb8(200, 200, 200); // the pivot's arm
            if (d > 0.38)
                green = Rgb8(80, 120, 46);
            return d < 0.03 ? Rgb8(90, 90, 96) : green;
        }
        return c;
    }
    case Ground::Snow: {
        // Glass houses on snow.
        for (int i = 0; i < 2; ++i) {
            // Two glass houses are centred at v 0.33 and 0.67, each 0.2 tall and spanning u 0.15
            // to 0.85.
            const double cy = 0.33 + 0.34 * i;
            if (std::abs(v - cy) < 0.1 && u > 0.15 && u < 0.85) {
                // The blend factor runs from 1 at a house's top edge to 0 at its bottom edge.
                Colour glass = Mix(Rgb8(150, 200, 210), Rgb8(214, 240, 244), Clamp01((cy + 0.1 - v) / 0.2));
                // fmod(u * 12, 1.0) < 0.15 draws twelve mullions across the tile. Points more than
                // 0.085 from the centre line form the frame.
                if (std::fmod(u * 12, 1.0) < 0.15 || std::abs(v - cy) > 0.085)
                    glass = Rgb8(70, 90, 100);
                return glass;
            }
            // The shadow strip lies at cy + 0.10 to cy + 0.14, just below each house. For i = 0 it
            // is checked before house 1, which is safe because the two do not overlap.
            if (std::abs(v - cy - 0.12) < 0.02 && u > 0.15 && u < 0.87)
                return Scale(c, 0.8); // shadow
        }
        return c;
    }
    case Ground::Forest: {
        const Colour around = Clearing(u, v, 0.44);
        const double d = std::max(std::abs(u - 0.5), std::abs(v - 0.5));
        // The 1.33 stretch maps the square's edge (0.3 from the centre) to 0.5 ± 0.4, which is
        // Fields' 0.1 margin. So u = 0.8 becomes 0.899, and the fields fill the square out to its
        // hedge.
        return d < 0.3 ? Fields(0.5 + (u - 0.5) * 1.33, 0.5 + (v - 0.5) * 1.33, around) : around;
    }
    default:
        // Grass and any other ground get the full-tile fields with a barn over them.
        return PaintShapes(Barn(), u, v, Fields(u, v, c));
    }
}

Colour CitySite(const TileSpec& t, double u, double v, Colour c) {
    // The clearing's radius of 0.42 is wider than the paved plaza's 0.32.
    if (t.base == Ground::Forest)
        c = Clearing(u, v, 0.42);
    const double d = std::hypot(u - 0.5, v - 0.5);
    const Colour paving = t.base == Ground::Snow     ? Rgb8(176, 184, 198)
                          : t.base == Ground::Desert ? Rgb8(196, 160, 110)
                                                     : Rgb8(178, 166, 140);
    if (d < 0.32) {
        // Cobbles: cells of a small grid, each a little lighter or darker.
        const int cx = static_cast<int>(u * 14), cy = static_cast<int>(v * 14);
        Colour p = Scale(paving, 0.9 + 0.18 * Hash01(cx, cy, 503));
        // The first 12 percent of each cell, on either axis, is drawn as darker mortar.
        if (std::fmod(u * 14, 1.0) < 0.12 || std::fmod(v * 14, 1.0) < 0.12)
            p = Scale(paving, 0.75);
        // A darker kerb rings the plaza from radius 0.29 to 0.32.
        if (d > 0.29)
            p = Scale(paving, 0.6);
        c = p;
    }
    // Only the top marker at (0.5, 0.2) is given a Shadow.
    const std::vector<Shape> marks = {
        Disc(0.5, 0.5, 0.07, Rgb8(90, 96, 110), 0.2, 0.025),
        Disc(0.5, 0.5, 0.035, Rgb8(60, 110, 170), 0.3),
        Shadow(Box(0.5, 0.2, 0.03, 0.03), 0.02, 0.02),
        Box(0.5, 0.2, 0.03, 0.03, Rgb8(120, 116, 110), 0.6),
        Box(0.5, 0.8, 0.03, 0.03, Rgb8(120, 116, 110), 0.6),
        Box(0.2, 0.5, 0.03, 0.03, Rgb8(120, 116, 110), 0.6),
        Box(0.8, 0.5, 0.03, 0.03, Rgb8(120, 116, 110), 0.6),
    };
    return PaintShapes(marks, u, v, c);
}

std::vector<Shape> RockPile(Colour rock, Colour streak, std::uint32_t seed) {
    std::vector<Shape> s;
    const double xs[4] = {0.36, 0.62, 0.5, 0.3}, ys[4] = {0.4, 0.38, 0.62, 0.64},
                 rs[4] = {0.14, 0.12, 0.13, 0.08};
    for (int i = 0; i < 4; ++i) {
        // Each rock adds three shapes: a shadow, a body squashed to 0.8 in height, and a streak
        // 0.02 lower. The streak's x is jittered by up to ±0.01 from seed, so iron and gold piles
        // differ.
        s.push_back(Shadow(Ellipse(xs[i], ys[i], rs[i], rs[i] * 0.8), 0.04, 0.05));
        s.push_back(Ellipse(xs[i], ys[i], rs[i], rs[i] * 0.8, rock, 1.0, 0.025));
        s.push_back(Ellipse(xs[i] + 0.02 * (Hash01(i, 0, seed) - 0.5), ys[i] + 0.02, rs[i] * 0.45,
                            rs[i] * 0.22, streak, 0.4));
    }
    return s;
}

Colour Resource(const TileSpec& t, double u, double v, Colour c) {
    // The map is built once, on the first call, by this lambda. Function-local static
    // initialisation is thread-safe in C++11, and later calls only read it.
    static const std::map<Feature, std::vector<Shape>> shapes = [] {
        std::map<Feature, std::vector<Shape>> m;
        m[Feature::Iron] = RockPile(Rgb8(124, 112, 104), Rgb8(168, 70, 44), 511);
        auto gold = RockPile(Rgb8(118, 116, 120), Rgb8(244, 200, 50), 512);
        // Five gold nuggets are scattered at hashed positions over u 0.25 to 0.75 and v 0.3 to
        // 0.75.
        for (int i = 0; i < 5; ++i)
            gold.push_back(Disc(0.25 + 0.5 * Hash01(i, 1, 513), 0.3 + 0.45 * Hash01(i, 2, 513), 0.03,
                                Rgb8(252, 214, 60), 0.9, 0.008));
        m[Feature::Gold] = gold;
        std::vector<Shape> logs = {Shadow(Box(0.5, 0.55, 0.28, 0.2), 0.03, 0.05)};
        for (int i = 0; i < 3; ++i) {
            // Three logs are stacked 0.13 apart. The odd row is shifted slightly right, and each
            // log gets a cut end (a disc) and a core ring at x1.
            const double y = 0.4 + 0.13 * i, x0 = 0.22 + 0.04 * (i % 2), x1 = 0.74 + 0.03 * (i % 2);
            logs.push_back(Capsule(x0, y, x1, y, 0.062, Rgb8(126, 84, 46), 0.7, 0.014));
            logs.push_back(Disc(x1, y, 0.055, Rgb8(216, 178, 122), 0.2, 0.014));
            logs.push_back(Disc(x1, y, 0.018, Rgb8(170, 128, 80), 0));
        }
        m[Feature::Wood] = logs;
        std::vector<Shape> oil = {
            Ellipse(0.5, 0.54, 0.3, 0.2, Rgb8(120, 96, 70), 0, 0),
            Ellipse(0.5, 0.54, 0.27, 0.17, Rgb8(18, 16, 22), 0.2, 0),
            Ellipse(0.42, 0.49, 0.1, 0.04, Rgb8(90, 60, 120), 0, 0),
            Ellipse(0.58, 0.6, 0.08, 0.03, Rgb8(40, 90, 80), 0, 0),
            Disc(0.25, 0.3, 0.05, Rgb8(24, 22, 26), 0.2),
            Disc(0.76, 0.76, 0.04, Rgb8(24, 22, 26), 0.2),
        };
        // This sets the alpha by position, for the two sheen ellipses, so reordering the oil list
        // changes which shapes turn translucent.
        oil[2].alpha = 0.6, oil[3].alpha = 0.6;
        m[Feature::Oil] = oil;
        return m;
    }();
    if (t.feature == Feature::Wood)
        c = Clearing(u, v, 0.4);
    // at throws std::out_of_range for a feature missing from the map. SampleSpecialFeature calls
    // this only for the four features the map holds.
    return PaintShapes(shapes.at(t.feature), u, v, c);
}

// variant is read only for Peak. Features without a case give an empty list.
std::vector<Shape> Landmark(Feature f, int variant) {
    std::vector<Shape> s;
    const Colour bone = Rgb8(236, 228, 206);
    switch (f) {
    case Feature::Bones:
        // Four ribs lean from 0.45 to 0.72 in v at x 0.42 to 0.72, and the spine is laid across
        // them afterwards.
        for (int i = 0; i < 4; ++i) {
            const double x = 0.42 + 0.1 * i;
            s.push_back(Shadow(Capsule(x, 0.45, x + 0.05, 0.72, 0.025), 0.02, 0.03));
            s.push_back(Capsule(x, 0.45, x + 0.05, 0.72, 0.022, bone, 0.5, 0.006));
        }
        s.push_back(Capsule(0.36, 0.5, 0.8, 0.5, 0.025, bone, 0.5, 0.006)); // the spine
        s.push_back(Shadow(Ellipse(0.28, 0.42, 0.1, 0.08), 0.02, 0.03));
        s.push_back(Ellipse(0.28, 0.42, 0.1, 0.08, bone, 0.7, 0.008));
        s.push_back(Disc(0.25, 0.41, 0.022, Rgb8(60, 50, 40)));
        s.push_back(Disc(0.31, 0.41, 0.022, Rgb8(60, 50, 40)));
        s.push_back(Capsule(0.16, 0.33, 0.08, 0.22, 0.015, bone, 0.3)); // horns
        s.push_back(Capsule(0.38, 0.33, 0.46, 0.22, 0.015, bone, 0.3));
        break;
    case Feature::Wreck:
        s.push_back(Ellipse(0.5, 0.52, 0.36, 0.15, Rgb8(210, 230, 240), 0, 0));
        // back() refers to the ellipse just pushed, so this half-transparency applies to it alone.
        s.back().alpha = 0.5;
        s.push_back(Capsule(0.24, 0.6, 0.72, 0.42, 0.11, Rgb8(120, 66, 40), 0.6, 0.02));
        s.push_back(Capsule(0.3, 0.56, 0.66, 0.43, 0.065, Rgb8(160, 120, 80), 0.2, 0.0));
        for (int i = 0; i < 4; ++i)
            s.push_back(Capsule(0.34 + 0.08 * i, 0.58 - 0.03 * i, 0.36 + 0.08 * i, 0.5 - 0.03 * i, 0.008,
                                Rgb8(90, 60, 40), 0));
        s.push_back(Capsule(0.48, 0.5, 0.4, 0.26, 0.02, Rgb8(100, 70, 44), 0.3)); // the broken mast
        break;
    case Feature::Cactus:
        for (int i = 0; i < 2; ++i) {
            // The second cactus sits at (0.66, 0.62), scaled by k = 0.8. Each cactus gets a trunk
            // plus two bent arms of two capsules each.
            const double x = i ? 0.66 : 0.38, y = i ? 0.62 : 0.46, k = i ? 0.8 : 1.0;
            const Colour g = Rgb8(70, 130, 64);
            s.push_back(Shadow(Capsule(x, y - 0.2 * k, x, y + 0.12 * k, 0.05 * k), 0.06, 0.02));
            s.push_back(Capsule(x, y - 0.2 * k, x, y + 0.12 * k, 0.05 * k, g, 0.6, 0.012));
            s.push_back(Capsule(x - 0.1 * k, y - 0.1 * k, x - 0.1 * k, y + 0.02 * k, 0.03 * k, g, 0.6, 0.01));
            s.push_back(Capsule(x - 0.1 * k, y + 0.02 * k, x, y + 0.02 * k, 0.03 * k, g, 0.6, 0.01));
            s.push_back(
                Capsule(x + 0.09 * k, y - 0.14 * k, x + 0.09 * k, y - 0.03 * k, 0.028 * k, g, 0.6, 0.01));
            s.push_back(Capsule(x + 0.09 * k, y - 0.03 * k, x, y - 0.03 * k, 0.028 * k, g, 0.6, 0.01));
        }
        s.push_back(Ellipse(0.24, 0.76, 0.06, 0.04, Rgb8(150, 120, 90), 0.8, 0.01));
        break;
    case Feature::SnowPines:
        for (int i = 0; i < 3; ++i) {
            // The three pines stand at x 0.3, 0.52 and 0.74, with y 0.36, 0.59 and 0.46.
            const double x = 0.3 + 0.22 * i, y = 0.36 + 0.18 * (i % 2) + 0.05 * i, h = 0.22;
            s.push_back(
                Shadow(Triangle(x - 0.1, y + h * 0.5, x + 0.1, y + h * 0.5, x, y - h * 0.6), 0.05, 0.03));
            s.push_back(Triangle(x - 0.11, y + h * 0.5, x + 0.11, y + h * 0.5, x, y - h * 0.6,
                                 Rgb8(40, 84, 60), 0.3, 0.012));
            // The snow cap shares the tree's apex and covers the upper left side.
            s.push_back(
                Triangle(x - 0.06, y - h * 0.05, x + 0.02, y - h * 0.1, x, y - h * 0.6, Rgb8(236, 242, 250)));
        }
        break;
    case Feature::Ice:
        s.push_back(Ellipse(0.5, 0.52, 0.3, 0.2, Rgb8(168, 206, 232), 0.3, 0.02));
        s.push_back(Capsule(0.32, 0.46, 0.5, 0.56, 0.006, Rgb8(236, 246, 252), 0));
        s.push_back(Capsule(0.5, 0.56, 0.66, 0.48, 0.006, Rgb8(236, 246, 252), 0));
        s.push_back(Capsule(0.5, 0.56, 0.52, 0.68, 0.006, Rgb8(236, 246, 252), 0));
        s.push_back(Ellipse(0.78, 0.3, 0.06, 0.045, Rgb8(120, 120, 128), 0.9, 0.01));
        break;
    case Feature::Peak: {
        // Peaks seen from the side, lit from the left, with snow on the high ones.
        auto peak = [&](double x, double base, double w, double h, bool snow) {
            const Colour rock = Rgb8(128, 116, 102);
            s.push_back(Ellipse(x, base, w * 0.55, 0.05, Rgb8(40, 36, 30)));
            s.back().alpha = 0.35;
            // The lit and shaded halves meet at x + 0.02 on the base but at x at the apex, so the
            // ridge line leans.
            s.push_back(Triangle(x - w / 2, base, x, base - h, x + 0.02, base, Scale(rock, 1.25)));
            s.push_back(Triangle(x + 0.02, base, x, base - h, x + w / 2, base, Scale(rock, 0.7)));
            if (snow) {
                // The snow covers the top 36 percent of the height. Its lower edge dips 0.03 at
                // the ridge, and it is split into a light and a shaded side like the rock.
                const double k = 0.36;
                s.push_back(Triangle(x - w / 2 * k, base - h * (1 - k), x, base - h, x + 0.01,
                                     base - h * (1 - k) + 0.03, Rgb8(244, 246, 250)));
                s.push_back(Triangle(x + 0.01, base - h * (1 - k) + 0.03, x, base - h, x + w / 2 * k,
                                     base - h * (1 - k), Rgb8(196, 206, 224)));
            }
        };
        // Variant 2 is a single large peak. Variant 1 and any other variant add a smaller, farther
        // peak first, then a snowy one whose base sits at 0.92.
        if (variant == 2) {
            peak(0.5, 0.92, 0.88, 0.84, true);
        } else if (variant == 1) {
            peak(0.68, 0.68, 0.5, 0.48, false);
            peak(0.4, 0.92, 0.7, 0.72, true);
        } else {
            peak(0.32, 0.7, 0.5, 0.5, false);
            peak(0.6, 0.92, 0.7, 0.74, true);
        }
        break;
    }
    case Feature::RockyHills:
        s.push_back(Shadow(Ellipse(0.4, 0.42, 0.2, 0.16), 0.05, 0.06));
        s.push_back(Ellipse(0.4, 0.42, 0.2, 0.16, Rgb8(140, 130, 118), 1.0, 0.02));
        s.push_back(Shadow(Ellipse(0.66, 0.64, 0.14, 0.11), 0.04, 0.05));
        s.push_back(Ellipse(0.66, 0.64, 0.14, 0.11, Rgb8(128, 120, 110), 1.0, 0.02));
        s.push_back(Ellipse(0.36, 0.37, 0.07, 0.04, Rgb8(176, 170, 160), 0.3, 0));
        break;
    default:
        break;
    }
    return s;
}

} // namespace

Colour SampleSpecialFeature(const TileSpec& t, double u, double v, Colour c) {
    switch (t.feature) {
    case Feature::Farm:
        return Farm(t, u, v, c);
    case Feature::CitySite:
        return CitySite(t, u, v, c);
    case Feature::Iron:
    case Feature::Wood:
    case Feature::Oil:
    case Feature::Gold:
        return Resource(t, u, v, c);
    case Feature::Island: {
        // u is divided by 1.1 so the island is wider than it is tall. Noise of about 4 percent
        // roughens the shore.
        const double d = std::hypot((u - 0.5) / 1.1, v - 0.52) + 0.04 * PeriodicNoise(u, v, 8, 521);
        // g is positive inside the island. For example, d = 0.2 gives g = 0.16.
        const double g = 0.36 - d;
        // Moving inward, the bands are: water left as is below -0.03, foam up to 0, sand up to
        // 0.05, and rock above that. The rock's g is tripled and its peak value grows from 0 to
        // 0.7 between g 0.05 and 0.3.
        if (g < -0.03)
            return c;
        if (g < 0)
            return Mix(c, Rgb8(235, 244, 248), 0.8);
        if (g < 0.05)
            return SandAt(u, v);
        return MountainAt(u, v, g * 3, 1, 0.7 * SmoothStep(0.05, 0.3, g));
    }
    case Feature::Dunes: {
        // With integer frequencies of 2 in u and 1 in v, the crest lines repeat exactly across
        // tile edges. The warp bends them.
        const double crest = std::sin(2 * M_PI * (2 * u + 1 * v + 0.3 * PeriodicFbm(u, v, 2, 2, 522)));
        // Shading varies by ±14 percent, and the highest sliver, where crest > 0.96, gets a
        // further 10 percent.
        return Scale(c, 1 + 0.14 * crest + (crest > 0.96 ? 0.1 : 0));
    }
    default: {
        // Each thread keeps its own cache, so it needs no locking. Landmark then runs once per
        // feature and variant pair per thread.
        static thread_local std::map<std::pair<Feature, int>, std::vector<Shape>> cache;
        const auto key = std::pair(t.feature, t.variant);
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.emplace(key, Landmark(t.feature, t.variant)).first;
        return PaintShapes(it->second, u, v, c);
    }
    }
}

} // namespace assetgen::art
