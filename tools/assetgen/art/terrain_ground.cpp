// Ground textures.
#include "terrain_ground.h"

namespace assetgen::art {
namespace {

// Maps a difference to the range -0.5 to 0.5, the shortest signed distance on a tile that repeats
// with period 1. For example, 0.9 becomes -0.1.
double Wrap(double d) {
    return d - std::round(d);
}

} // namespace

Colour GrassAt(double u, double v) {
    const double patches = PeriodicFbm(u, v, 2, 3, 11);
    const double fine = PeriodicNoise(u, v, 16, 12);
    const double blades = PeriodicNoise(u, v, 32, 13);
    Colour c = Mix(Rgb8(84, 142, 56), Rgb8(118, 164, 66), 0.5 + 0.6 * patches);
    // Blade noise above 0.55 brightens by 8 percent and below -0.6 darkens by 7 percent, giving
    // sparse specks over the patchy base.
    c = Scale(c, 1 + 0.07 * fine + (blades > 0.55 ? 0.08 : 0) - (blades < -0.6 ? 0.07 : 0));
    return c;
}

Colour SandAt(double u, double v) {
    const double warp = PeriodicFbm(u, v, 2, 2, 21);
    // The integer coefficients 3 and 5 make the ripple repeat exactly when u or v steps by 1.
    const double ripple = std::sin(2 * M_PI * (3 * u + 5 * v + 0.6 * warp));
    const double grain = PeriodicNoise(u, v, 32, 22);
    Colour c = Mix(Rgb8(206, 168, 102), Rgb8(238, 208, 142), 0.5 + 0.7 * PeriodicFbm(u, v, 2, 3, 23));
    return Scale(c, 1 + 0.06 * ripple + 0.03 * grain);
}

Colour SnowAt(double u, double v) {
    const double drift = PeriodicFbm(u, v, 2, 3, 31);
    const double sparkle = PeriodicNoise(u, v, 32, 32);
    Colour c = Mix(Rgb8(196, 212, 236), Rgb8(246, 248, 252), 0.55 + 0.8 * drift);
    return Scale(c, 1 + (sparkle > 0.7 ? 0.03 : 0));
}

Colour WaterAt(double u, double v, double g) {
    // g deepens the water: the colour moves fully to the deep tone by g = 0.32, and below g =
    // 0.035 it turns to foam.
    const double depth = SmoothStep(0.0, 0.32, g);
    Colour c = Mix(Rgb8(74, 150, 190), Rgb8(32, 86, 150), depth);
    const double swell = PeriodicFbm(u, v, 3, 3, 41);
    c = Scale(c, 1 + 0.06 * swell);
    // Short crests of light, like wind on open water.
    const double crest = std::sin(2 * M_PI * (4 * u + 2 * v + 0.8 * PeriodicFbm(u, v, 2, 2, 42)));
    // Crests need both a high sine value and noise above 0.1, so the sine's long bands break into
    // short dashes.
    if (crest > 0.93 && PeriodicNoise(u, v, 8, 43) > 0.1)
        c = Mix(c, Rgb8(150, 200, 230), 0.55);
    if (g < 0.035)
        c = Mix(c, Rgb8(235, 244, 248), 0.8); // foam along the coast
    return c;
}

Colour FogAt(double u, double v) {
    const double n = PeriodicFbm(u, v, 2, 3, 51);
    Colour c = Mix(Rgb8(34, 38, 46), Rgb8(58, 62, 72), 0.5 + 0.5 * n);
    // This draws diagonal stripes, eight per unit. The +16 keeps the fmod argument non-negative
    // for u + v down to -2.
    if (std::fmod(u * 8 + v * 8 + 16, 1.0) < 0.12)
        c = Scale(c, 1.12);
    return c;
}

Colour ForestAt(double u, double v, double g) {
    constexpr int kGrid = 4;
    // The forest floor, darker under the crowns' shadows.
    Colour floor = Mix(Rgb8(34, 62, 30), Rgb8(52, 80, 36), 0.5 + 0.5 * PeriodicNoise(u, v, 8, 61));
    double best = -1, bestDx = 0, bestDy = 0, bestR = 1;
    int bestTone = 0;
    bool shadow = false;
    // The tile is a 4 by 4 grid with two crowns per cell. The cell under (u, v) and its eight
    // neighbours are searched, because a crown can reach past its own cell.
    const int ci = static_cast<int>(std::floor(u * kGrid)), cj = static_cast<int>(std::floor(v * kGrid));
    for (int j = cj - 1; j <= cj + 1; ++j)
        for (int i = ci - 1; i <= ci + 1; ++i) {
            // The cell indices wrap modulo 4, and the +kGrid makes -1 become 3, so crowns near one
            // edge are also found from the opposite edge and the tile joins seamlessly.
            const int wi = ((i % kGrid) + kGrid) % kGrid, wj = ((j % kGrid) + kGrid) % kGrid;
            for (int k = 0; k < 2; ++k) {
                const auto seed = static_cast<std::uint32_t>(70 + 5 * k);
                // Each crown centre falls between 0.15 and 0.85 of its cell, and its radius
                // between 0.42 and 0.62 of a cell. The second crown in a cell uses other seeds and
                // is 0.8 times as large.
                const double cx = (wi + 0.15 + 0.7 * Hash01(wi, wj, seed)) / kGrid;
                const double cy = (wj + 0.15 + 0.7 * Hash01(wi, wj, seed + 1)) / kGrid;
                double r = (0.42 + 0.2 * Hash01(wi, wj, seed + 2)) / kGrid;
                if (k == 1)
                    r *= 0.8;
                const double dx = Wrap(u - cx), dy = Wrap(v - cy);
                // Crowns shrink near the forest's border so that it ends in a ragged line of trees.
                const double shrink = SmoothStep(-0.02, 0.16, g);
                const double rr = r * (0.2 + 0.8 * shrink);
                const double d2 = (dx * dx + dy * dy) / (rr * rr);
                // h is 1 at a crown's centre and 0 at its edge. The crown with the highest h wins,
                // so crowns overlap like domes.
                const double h = 1 - d2;
                if (shrink > 0.05 && h > best) {
                    best = h, bestDx = dx / rr, bestDy = dy / rr, bestR = rr;
                    bestTone = static_cast<int>(Hash(wi, wj, seed + 3) % 3);
                }
                // A point is in shadow when it lies inside a copy of some crown shifted 0.035
                // right and 0.045 down. The shadow is only used where no crown covers the point.
                const double sx = Wrap(u - 0.035 - cx), sy = Wrap(v - 0.045 - cy);
                if ((sx * sx + sy * sy) < rr * rr && shrink > 0.05)
                    shadow = true;
            }
        }
    (void)bestR;
    if (best <= 0) {
        // The colour {-1, -1, -1} signals that no forest is here. Callers test r < 0 and paint
        // grass instead.
        if (g <= 0)
            return {-1, -1, -1};
        return shadow ? Scale(floor, 0.7) : floor;
    }
    static const Colour kTones[3] = {Rgb8(44, 104, 42), Rgb8(62, 122, 48), Rgb8(38, 92, 50)};
    // bestDx and bestDy are normalised to the crown's radius, so this lights the upper left of
    // each dome.
    const double light = -(bestDx + bestDy) * 0.7071;
    const double leaves = PeriodicNoise(u, v, 32, 62);
    Colour c = Scale(kTones[bestTone], 0.9 + 0.38 * light + 0.18 * std::sqrt(best) + 0.06 * leaves);
    // h < 0.12 means the point is beyond about 0.94 of the radius, the crown's rim.
    if (best < 0.12)
        c = Scale(c, 0.75); // the crown's dark rim
    return c;
}

Colour MountainAt(double u, double v, double g, int /*variant*/, double /*peak*/) {
    // Rocky ground: a lit height field of ridges that rises from the region's border. The peaks of whole
    // mountain tiles are drawn over it as details.
    const double rise = SmoothStep(-0.02, 0.25, g);
    // rise ramps the relief in from the region's border between g = -0.02 and 0.25. Ridges come
    // from folding the fbm with 1 - |n|.
    auto height = [&](double x, double y) {
        const double ridges = 1 - std::abs(PeriodicFbm(x, y, 2, 3, 81));
        return rise * (0.5 * ridges * ridges + 0.2 * (0.5 + 0.5 * PeriodicFbm(x, y, 3, 2, 82)));
    };
    // The slopes are central differences with a step of 1/200 of the tile.
    const double e = 1.0 / 200;
    const double h = height(u, v);
    const double dhx = (height(u + e, v) - height(u - e, v)) / (2 * e);
    const double dhy = (height(u, v + e) - height(u, v - e)) / (2 * e);
    // Light from the upper left: slopes rising toward the lower right face it.
    const double light = 0.95 + 0.14 * std::clamp(dhx + dhy, -2.5, 2.5);
    const Colour c = Mix(Rgb8(104, 94, 82), Rgb8(150, 140, 126), SmoothStep(0.1, 0.6, h));
    return Scale(c, light);
}

Colour GroundAt(Ground ground, double u, double v, double g, int variant) {
    switch (ground) {
    case Ground::Grass:
        return GrassAt(u, v);
    case Ground::Forest: {
        const Colour c = ForestAt(u, v, g);
        // The forest's no-forest sentinel becomes grass here.
        return c.r < 0 ? GrassAt(u, v) : c;
    }
    case Ground::Mountain: {
        // Mountains rise out of forest at their border.
        if (g < 0.06) {
            // At the border, g is fixed at 0.2 so the forest crowns are full size. It fades into
            // rock as g goes from 0 to 0.06.
            const Colour f = ForestAt(u, v, 0.2);
            return Mix(f, MountainAt(u, v, g, variant, 0), SmoothStep(0.0, 0.06, g));
        }
        return MountainAt(u, v, g, variant, 0);
    }
    case Ground::Ocean:
        return WaterAt(u, v, g);
    case Ground::Desert:
        return SandAt(u, v);
    case Ground::Snow:
        return SnowAt(u, v);
    case Ground::Fog:
        return FogAt(u, v);
    }
    // This is reached only for a Ground value outside the listed cases.
    return {};
}

} // namespace assetgen::art
