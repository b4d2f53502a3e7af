// Painting a terrain tile: the ground, the edge toward another ground, roads and bridges, and details.
#include "terrain_tiles.h"

#include "shapes.h"
#include "terrain_features.h"
#include "terrain_ground.h"

namespace assetgen::art {
namespace {

// Depth of the other ground at an edge, in tile units. The same everywhere, so that every edge tile
// meets its neighbours at the same points.
constexpr double kEdgeDepth = 0.42;

// Signed distance into the tile's own ground (negative: the other ground) for an edge position.
double EdgeField(EdgePosition p, double u, double v) {
    // n, s, w and e are signed distances from a line kEdgeDepth in from each side. For example, v
    // = 0.1 gives n = 0.1 - 0.42 = -0.32, which lies in the other ground at the north.
    const double d = kEdgeDepth;
    const double n = v - d, s = (1 - v) - d, w = u - d, e = (1 - u) - d;
    // Blend width passed to SmoothMin for the two-sided positions (4, 7, 10 and 13), where two
    // straight borders meet.
    constexpr double k = 0.2;
    switch (p) {
    // Position 0 is all base and position 1 is all the other ground; their sign is all that
    // matters.
    case 0:
        return 1;
    case 1:
        return -1;
    case 2:
        return n;
    case 8:
        return s;
    case 11:
        return w;
    case 5:
        return e;
    case 13:
        return SmoothMin(n, w, k);
    case 4:
        return SmoothMin(n, e, k);
    case 10:
        return SmoothMin(s, w, k);
    case 7:
        return SmoothMin(s, e, k);
    case 12:
        // Corner positions cut a quarter disc of radius kEdgeDepth around one corner. At (0, 0)
        // the value is -0.42, in the other ground; at the centre it is hypot(0.5, 0.5) - 0.42 ≈
        // 0.29, in the base.
        return std::hypot(u, v) - d;
    case 3:
        return std::hypot(1 - u, v) - d;
    case 9:
        return std::hypot(u, 1 - v) - d;
    case 6:
        return std::hypot(1 - u, 1 - v) - d;
    }
    // Any position outside 0 to 13 is painted as all base.
    return 1;
}

// Distance to the nearest arm of a road running from the middle to each linked side.
double RoadDistance(int links, double u, double v) {
    // With no links the result stays 1e9, so no pixel falls within any road width and nothing is
    // drawn.
    double best = 1e9;
    auto arm = [&](double ex, double ey) {
        const double bx = ex - 0.5, by = ey - 0.5;
        // Projects the point onto the segment from the centre to the side's midpoint, clamped to
        // its ends. For the north arm, b = (0, -0.5), and the point (0.6, 0.2) gives t = 0.15 /
        // 0.25 = 0.6, a closest point of (0.5, 0.2) and a distance of 0.1.
        const double t = Clamp01(((u - 0.5) * bx + (v - 0.5) * by) / (bx * bx + by * by));
        best = std::min(best, std::hypot(u - 0.5 - t * bx, v - 0.5 - t * by));
    };
    if (links & kLinkN)
        arm(0.5, 0);
    if (links & kLinkS)
        arm(0.5, 1);
    if (links & kLinkW)
        arm(0, 0.5);
    if (links & kLinkE)
        arm(1, 0.5);
    return best;
}

// Colour of a bridge deck at one point. `distance` is the RoadDistance result and must already be
// below halfWidth.
Colour Deck(int links, double u, double v, double distance, double halfWidth) {
    // Planks run across the way: along x for north-south decks, along y for east-west ones.
    const bool vertical = (links & (kLinkN | kLinkS)) && !(links & (kLinkW | kLinkE));
    const double along = vertical ? v : u;
    Colour wood = Mix(Rgb8(150, 104, 60), Rgb8(176, 128, 76), 0.5 + 0.5 * PeriodicNoise(u, v, 16, 91));
    // Ten planks per tile unit, and the first 0.16 of each is a dark gap; along = 0.35 gives
    // fmod(13.5, 1) = 0.5, which is plank. The plank pattern has period 0.1, so it repeats exactly
    // at the tile's sides.
    if (std::fmod(along * 10 + 10, 1.0) < 0.16)
        wood = Scale(wood, 0.7);
    // The outer 0.035 of the half-width becomes the railing.
    if (distance > halfWidth - 0.035)
        wood = Rgb8(92, 60, 36); // the railing
    return wood;
}

// Road pixel for a point within halfWidth of the road's centre line. `under` is the ground colour
// already painted there.
Colour RoadSurface(RoadStyle style, Ground ground, double u, double v, double distance, double halfWidth,
                   Colour under) {
    if (style == RoadStyle::Path) {
        const Colour track = ground == Ground::Snow     ? Rgb8(190, 196, 210)
                             : ground == Ground::Desert ? Rgb8(176, 138, 92)
                                                        : Rgb8(168, 136, 96);
        Colour c = Scale(track, 1 + 0.08 * PeriodicNoise(u, v, 32, 92));
        // A path's edge is soft: with halfWidth 0.12, the blend toward `under` climbs from 0.066
        // to 0.12, so the track fades into the ground instead of ending in a line.
        return Mix(c, under, SmoothStep(halfWidth * 0.55, halfWidth, distance));
    }
    Colour c = Mix(Rgb8(128, 120, 108), Rgb8(146, 138, 122), 0.5 + 0.5 * PeriodicNoise(u, v, 32, 93));
    // A paved road has hard bands. With halfWidth 0.14 the kerb runs from 0.10 outward, and the
    // middle line lies within 0.018 of the centre line of whichever arm is nearest.
    if (distance > halfWidth - 0.04)
        c = Rgb8(88, 80, 70); // kerb
    else if (distance < 0.018)
        c = Rgb8(196, 184, 150); // the middle line
    return c;
}

// Builds the shape list for one detail feature. Positions come from Hash01 with fixed seeds, so
// the same feature gives the same shapes on every paint. Features not named in the switch give an
// empty list.
std::vector<Shape> DetailShapes(const TileSpec& t) {
    std::vector<Shape> s;
    const Colour stone = Rgb8(150, 146, 138), bush = Rgb8(52, 110, 44), trunk = Rgb8(96, 64, 36);
    auto tree = [&](double x, double y, double r) {
        s.push_back(Shadow(Disc(x, y, r), 0.04, 0.05));
        s.push_back(Disc(x, y, r, Rgb8(58, 118, 46), 0.8, 0.03));
    };
    auto rock = [&](double x, double y, double r, Colour c) {
        s.push_back(Shadow(Ellipse(x, y, r, r * 0.8), 0.03, 0.04));
        s.push_back(Ellipse(x, y, r, r * 0.8, c, 0.9, 0.025));
    };
    // Puts count flowers at 0.2 + 0.6·h on each axis. For h between 0 and 1 this keeps them
    // between 0.2 and 0.8, away from the tile's sides.
    auto flowers = [&](Colour c, std::uint32_t seed, int count) {
        for (int i = 0; i < count; ++i)
            s.push_back(Disc(0.2 + 0.6 * Hash01(i, 1, seed), 0.2 + 0.6 * Hash01(i, 2, seed), 0.028, c, 0.3));
    };
    switch (t.feature) {
    case Feature::Flowers:
        flowers(Rgb8(230, 70, 60), 301, 7);
        flowers(Rgb8(245, 245, 235), 302, 6);
        break;
    case Feature::Bush:
        tree(0.45, 0.5, 0.13);
        s.push_back(Disc(0.62, 0.6, 0.08, bush, 0.8, 0.025));
        break;
    case Feature::Stones:
        rock(0.4, 0.45, 0.09, stone);
        rock(0.6, 0.6, 0.06, stone);
        rock(0.35, 0.65, 0.045, stone);
        break;
    case Feature::LoneTree:
        s.push_back(Shadow(Disc(0.5, 0.46, 0.2), 0.06, 0.07));
        s.push_back(Capsule(0.5, 0.5, 0.5, 0.62, 0.035, trunk));
        s.push_back(Disc(0.5, 0.44, 0.2, Rgb8(70, 128, 50), 0.9, 0.03));
        break;
    case Feature::YellowFlowers:
        flowers(Rgb8(246, 214, 60), 303, 9);
        break;
    case Feature::RocksAndBush:
        rock(0.38, 0.4, 0.08, stone);
        s.push_back(Disc(0.6, 0.6, 0.1, bush, 0.8, 0.025));
        break;
    case Feature::Tufts:
        for (int i = 0; i < 6; ++i) {
            const double x = 0.22 + 0.56 * Hash01(i, 3, 304), y = 0.22 + 0.56 * Hash01(i, 4, 304);
            s.push_back(Triangle(x - 0.04, y + 0.03, x + 0.04, y + 0.03, x, y - 0.07, Rgb8(70, 126, 44)));
        }
        break;
    case Feature::Clover:
        flowers(Rgb8(220, 150, 220), 305, 6);
        break;
    default:
        break;
    }
    return s;
}

// The order of these checks follows the order of the Feature enum. Every feature from Farm onward
// goes to SampleSpecialFeature, except Beach, which returns first. A new shape detail must
// therefore be declared before Farm.
Colour SampleFeature(const TileSpec& t, double u, double v, Colour c) {
    if (t.feature == Feature::None || t.feature == Feature::Beach)
        return c;
    if (t.feature == Feature::DarkPatch)
        return Scale(
            c,
            1 - 0.12 * SmoothStep(0.3, 0.1, std::hypot(u - 0.5, v - 0.5) + 0.05 * PeriodicNoise(u, v, 8, 8)));
    if (t.feature == Feature::Speckles)
        return PeriodicNoise(u, v, 16, 306) > 0.6 ? Scale(c, 1.1) : c;
    if (t.feature >= Feature::Farm)
        return SampleSpecialFeature(t, u, v, c);
    // PaintTile asks for thousands of samples of one spec in a row, so the shape list is built
    // once for each feature change per thread. The key is the feature alone, which is all
    // DetailShapes reads.
    static thread_local std::vector<Shape> cached;
    static thread_local int cachedFeature = -1;
    if (cachedFeature != static_cast<int>(t.feature)) {
        cached = DetailShapes(t);
        cachedFeature = static_cast<int>(t.feature);
    }
    return PaintShapes(cached, u, v, c);
}

// Declared here so that PaintTile can call it; the definition follows PaintTile.
Colour SampleTile(const TileSpec& t, double u, double v);

} // namespace

// Each pixel is the average of a 4×4 grid of samples. For size 32, x = 0 and i = 0, the sample
// lies at u = 0.125 / 32 ≈ 0.0039, so no sample falls exactly on the tile's side.
std::vector<Colour> PaintTile(int code, int size) {
    const TileSpec spec = SpecOfTile(code);
    constexpr int kSamples = 4; // per axis: 16 samples a pixel
    std::vector<Colour> out(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Colour sum;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const double u = (x + (i + 0.5) / kSamples) / size, v = (y + (j + 0.5) / kSamples) / size;
                    const Colour c = SampleTile(spec, u, v);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            // Divides the sum by 16 to turn it into an average.
            out[static_cast<std::size_t>(y * size + x)] = Scale(sum, 1.0 / (kSamples * kSamples));
        }
    return out;
}

namespace {

// Chooses the ground from the sign of the edge field, paints it, then layers the shore tint, the
// road and the detail, each over the last.
Colour SampleTile(const TileSpec& t, double u, double v) {
    double f = EdgeField(t.position, u, v);
    // Only edge tiles get the wandering border. Because the noise is periodic, its value at u = 0
    // equals its value at u = 1, so neighbouring tiles agree along the side they share.
    if (t.position >= 2)
        f += 0.25 * PeriodicFbm(u, v, 2, 3, 7); // a natural, wandering border
    const bool inBase = f >= 0;
    const Ground ground = inBase ? t.base : t.other;
    // g is the distance into the chosen region, or 1 when the whole tile is that ground. For
    // example, position 2 at v = 0.1 gives f ≈ -0.32 before noise, so the point is in the other
    // ground with g ≈ 0.32.
    const double g = inBase ? (t.position == 0 ? 1.0 : f) : (t.position == 1 ? 1.0 : -f);
    Colour c = GroundAt(ground, u, v, g, t.variant);

    // What happens where two grounds meet.
    if (t.position >= 2) {
        // The distance from the border on the base side. The value -1 only stands in when the
        // point is outside the base, and every branch below also requires inBase.
        const double land = inBase ? f : -1;
        if (t.other == Ground::Ocean && inBase) {
            // Beach tiles get a 0.16 band of sand and other ocean edges get 0.07. The sand weight
            // grows toward the border and is full at half the band's width.
            const double beach = t.feature == Feature::Beach ? 0.16 : 0.07;
            if (land < beach)
                c = Mix(c, SandAt(u, v), SmoothStep(beach, beach * 0.5, land));
        } else if (t.other == Ground::Desert && inBase && land < 0.08) {
            // Within 0.08 of desert, the base is tinted up to 60% of the way toward a sand colour,
            // reaching the full tint at the border.
            c = Mix(c, Mix(c, Rgb8(190, 170, 96), 0.6), SmoothStep(0.08, 0.0, land));
        } else if (t.other == Ground::Snow && inBase && land < 0.05) {
            // Near snow the base takes at most half the snow colour, so the change stays gradual.
            c = Mix(c, SnowAt(u, v), 0.5 * SmoothStep(0.05, 0.0, land));
        }
    }

    // Roads and bridges.
    if (t.road != RoadStyle::None) {
        // A path crossing from snow or sand onto grass or forest becomes the paved road its neighbours
        // there carry, so that both ends of the tile meet their own kind.
        const RoadStyle style =
            t.road == RoadStyle::Path && (ground == Ground::Grass || ground == Ground::Forest)
                ? RoadStyle::Road
                : t.road;
        // Paths are slightly narrower than roads and bridges.
        const double halfWidth = style == RoadStyle::Path ? 0.12 : 0.14;
        const double d = RoadDistance(t.links, u, v);
        // The choice rests on the ground painted at this point, not on the tile's base. Grass
        // roads reaching into ocean, such as code 41, therefore switch to a deck over the water
        // part.
        const bool overWater = ground == Ground::Ocean;
        if (overWater && d < halfWidth) {
            c = Deck(t.links, u, v, d, halfWidth);
        } else if (overWater && d < halfWidth + 0.05) {
            // A 0.05-wide band beside the deck is darkened as its shadow.
            c = Scale(c, 0.7); // the deck's shadow on the water
        } else if (d < halfWidth) {
            c = RoadSurface(style, ground, u, v, d, halfWidth, c);
        }
    }
    // The feature comes last, so details lie over roads and shore tints.
    return SampleFeature(t, u, v, c);
}

} // namespace

} // namespace assetgen::art
