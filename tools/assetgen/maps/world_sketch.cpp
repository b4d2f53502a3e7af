// The raw world in 2x2 blocks: elevation from noise and continent blobs, mountain ranges along noise
// ridges, lakes, rivers running down to the sea, and climate zones from latitude, height and moisture.
#include "world_plan.h"

#include "fractal_noise.h"
#include "grid_regions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

namespace assetgen::maps {
namespace {

using G = GroundKind;

// Holds the recipe by reference and works on blocks of 2x2 cells. Its stages must run in the order
// SketchBlocks calls them, because each stage reads the ocean and mountain masks left by the
// earlier ones.
struct Sketch {
    const WorldRecipe& recipe;
    GridShape shape;
    MapRandom random;
    std::vector<double> elevation; // per block
    double seaLevel = 0, peak = 1;
    std::vector<bool> ocean, mountain;

    explicit Sketch(const WorldRecipe& r)
        : recipe(r), shape{r.width / 2, r.height / 2, r.wrapX, r.wrapY}, random(r.seed * 7919 + 17) {}

    // The block centre as a fraction of the map: with 50 blocks, block 0 gives 0.01 and block 49
    // gives 0.99.
    double U(int bx) const { return (bx + 0.5) / shape.width; }
    double V(int by) const { return (by + 0.5) / shape.height; }
    int Blocks() const { return static_cast<int>(shape.Cells()); }
    std::size_t At(int i) const { return static_cast<std::size_t>(i); }

    // The salt keeps the noise fields apart under one recipe seed (1 elevation, 2 ridges, 3 heat,
    // 4 wet, 5 hardness). cellsY follows the aspect ratio: 3 cells on a 200x150 map gives
    // lround(2.25) = 2 rows, and never fewer than 1.
    NoiseParams Noise(std::uint64_t salt, int cells) const {
        NoiseParams p;
        p.seed = recipe.seed * 1000003 + salt;
        p.cellsX = cells;
        p.cellsY = std::max(1, static_cast<int>(std::lround(cells * double(recipe.height) / recipe.width)));
        p.periodicX = recipe.wrapX;
        p.periodicY = recipe.wrapY;
        return p;
    }

    // Distance along one axis in map fractions. On a wrapping axis the shorter way round is taken,
    // so 0.95 and 0.05 are 0.1 apart, not 0.9.
    double Delta(double a, double b, bool wraps) const {
        double d = std::fabs(a - b);
        return wraps ? std::min(d, 1.0 - d) : d;
    }

    void Elevation() {
        FractalNoise noise(Noise(1, recipe.noiseCells));
        elevation.resize(shape.Cells());
        for (int by = 0; by < shape.height; ++by) {
            for (int bx = 0; bx < shape.width; ++bx) {
                const double u = U(bx), v = V(by);
                double e = recipe.noiseWeight * noise.At(u, v);
                // The start value 9 exceeds any reachable distance. nearest and second end as the
                // two smallest blob distances, so the channel term sinks land by the full
                // channelDepth where both are equal, fading to nothing once they differ by 0.08.
                double nearest = 9, second = 9;
                for (const auto& b : recipe.blobs) {
                    const double du = Delta(u, b.u, recipe.wrapX), dv = Delta(v, b.v, recipe.wrapY);
                    const double d2 = du * du + dv * dv;
                    e += b.strength * std::exp(-d2 / (b.radius * b.radius));
                    const double d = std::sqrt(d2);
                    second = std::min(second, std::max(nearest, d));
                    nearest = std::min(nearest, d);
                }
                // Sounds along the lines halfway between continents keep them apart.
                if (recipe.channelDepth > 0 && recipe.blobs.size() > 1)
                    e -= recipe.channelDepth * std::max(0.0, 1.0 - (second - nearest) / 0.08);
                // rim is the distance to the nearest non-wrapping edge. fall is 1 at that edge and
                // 0 beyond 0.12, and it is squared: at rim 0.06, fall is 0.5, so 0.25 times
                // edgeFalloff is taken off.
                double rim = 1.0;
                if (!recipe.wrapX)
                    rim = std::min({rim, u, 1.0 - u});
                if (!recipe.wrapY)
                    rim = std::min({rim, v, 1.0 - v});
                const double fall = std::max(0.0, 1.0 - rim / 0.12);
                e -= recipe.edgeFalloff * fall * fall;
                elevation[shape.IndexAt(bx, by)] = e;
            }
        }
        // Sea level is the elevation at rank (1 - landShare)(n - 1): with landShare 0.4 and 2500
        // blocks, that is index 1499. Blocks strictly below it become ocean, so about 40% stays
        // land.
        std::vector<double> sorted = elevation;
        std::sort(sorted.begin(), sorted.end());
        const auto seaIndex = static_cast<std::size_t>((1.0 - recipe.landShare) * double(sorted.size() - 1));
        seaLevel = sorted[seaIndex];
        // Keeping peak at least 1e-6 above sea level means Height never divides by zero.
        peak = std::max(sorted.back(), seaLevel + 1e-6);
        ocean.assign(shape.Cells(), false);
        for (std::size_t i = 0; i < ocean.size(); ++i)
            ocean[i] = elevation[i] < seaLevel;
    }

    // Evens out the coast once and sinks islands too small to hold anything.
    void CleanCoast() {
        // Every block decides from the unchanged ocean mask, and all changes land in next.
        std::vector<bool> next = ocean;
        for (int i = 0; i < Blocks(); ++i) {
            int nb[8];
            const int n = shape.Neighbours(i, true, nb);
            // For a land block, missing neighbours count as land. An ocean block restarts at 0, so
            // for it they count as sea. A land block with 2 or fewer land neighbours sinks, and an
            // ocean block with 6 or more rises.
            int land = 8 - n; // beyond a non-wrapping edge counts as more of the same
            if (ocean[At(i)])
                land = 0;
            for (int k = 0; k < n; ++k)
                land += ocean[At(nb[k])] ? 0 : 1;
            if (!ocean[At(i)] && land <= 2)
                next[At(i)] = true;
            else if (ocean[At(i)] && land >= 6)
                next[At(i)] = false;
        }
        ocean = next;
        // Any land region smaller than minIslandBlocks sinks; with the default of 3, islands of
        // one or two blocks go under.
        const Regions islands = LabelRegions(
            shape, [&](int i) { return !ocean[At(i)]; }, true);
        for (int i = 0; i < Blocks(); ++i) {
            const int l = islands.label[At(i)];
            if (l >= 0 && islands.size[static_cast<std::size_t>(l)] < recipe.minIslandBlocks)
                ocean[At(i)] = true;
        }
    }

    double Height(int i) const {
        // Elevation above sea level as a fraction of the span up to the peak, clamped to 0..1, so
        // every ocean block reads 0.
        return std::clamp((elevation[At(i)] - seaLevel) / (peak - seaLevel), 0.0, 1.0);
    }

    // Ranges follow the ridges of a second noise, raised where the land is high.
    void Mountains() {
        NoiseParams ridgeParams = Noise(2, recipe.noiseCells * 2);
        ridgeParams.octaves = 3;
        FractalNoise ridges(ridgeParams);
        const auto coast = DistanceTo(shape, [&](int i) { return ocean[At(i)]; });
        std::vector<std::pair<double, int>> scored;
        int land = 0;
        for (int i = 0; i < Blocks(); ++i) {
            if (ocean[At(i)])
                continue;
            ++land;
            // Blocks 0 to 2 steps from the sea are skipped but still counted in land, so mountains
            // cover mountainShare of all land without ever touching a coast.
            if (coast[At(i)] >= 0 && coast[At(i)] < 3)
                continue;
            const int bx = i % shape.width, by = i / shape.width;
            const double r = ridges.RidgeAt(U(bx), V(by));
            scored.emplace_back(r + recipe.mountainHeightWeight * Height(i), i);
        }
        // The stable sort keeps tied scores in block order, so the same recipe always picks the
        // same mountains.
        std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first > b.first; });
        // The product is truncated: 0.08 of 1200 land blocks gives 96, capped at the number of
        // candidates.
        const auto count = std::min(scored.size(), static_cast<std::size_t>(recipe.mountainShare * land));
        mountain.assign(shape.Cells(), false);
        for (std::size_t k = 0; k < count; ++k)
            mountain[At(scored[k].second)] = true;
    }

    // Lakes sit in the interior, away from the coast and from each other.
    void Lakes() {
        const auto coast = DistanceTo(shape, [&](int i) { return ocean[At(i)]; });
        std::vector<int> centres;
        // At most 400 draws, so fewer lakes than asked may result. A negative coast distance fails
        // the "at least 5" test as well.
        for (int attempt = 0; attempt < 400 && static_cast<int>(centres.size()) < recipe.lakes; ++attempt) {
            const int i = random.Below(Blocks());
            if (ocean[At(i)] || mountain[At(i)] || coast[At(i)] < 5)
                continue;
            const int x = i % shape.width, y = i / shape.width;
            bool crowded = false;
            // Crowded means within 10 blocks of an earlier centre on both axes, measured without
            // wrapping.
            for (int c : centres)
                crowded =
                    crowded || (std::abs(c % shape.width - x) < 10 && std::abs(c / shape.width - y) < 10);
            if (crowded)
                continue;
            centres.push_back(i);
            std::vector<int> lake{i};
            // The target size is 3 to 8 blocks. Each of up to 40 tries grows from a random member
            // to a random neighbour that is land, not mountain, at least 4 from the coast and not
            // already in the lake.
            const int size = 3 + random.Below(6);
            for (int grow = 0; grow < 40 && static_cast<int>(lake.size()) < size; ++grow) {
                int nb[8];
                const int n = shape.Neighbours(lake[static_cast<std::size_t>(random.Below(int(lake.size())))],
                                               false, nb);
                const int pick = nb[random.Below(n)];
                if (!ocean[At(pick)] && !mountain[At(pick)] && coast[At(pick)] >= 4 &&
                    std::find(lake.begin(), lake.end(), pick) == lake.end())
                    lake.push_back(pick);
            }
            // Lakes join the ocean mask, so rivers can end in them and Climate treats them as sea.
            for (int c : lake)
                ocean[At(c)] = true;
        }
    }

    // Rivers rise beside the mountains and run down the shortest way to open water, wandering a little.
    // Cost of the way down to open water over ground of uneven hardness, so that rivers wind around
    // the hard parts instead of running straight to the coast.
    std::vector<int> WindingDistance() {
        const FractalNoise noise(Noise(5, recipe.noiseCells * 3));
        std::vector<double> hardness(shape.Cells());
        for (int i = 0; i < Blocks(); ++i)
            hardness[At(i)] =
                10.0 + std::max(0.0, noise.At(U(i % shape.width), V(i / shape.width)) + 0.3) * 60.0;
        std::vector<int> dist(shape.Cells(), -1);
        using Entry = std::pair<int, int>;
        // Dijkstra search from every ocean block at once, using a min-heap of (cost, block).
        // Blocks that are never reached keep -1.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        for (int i = 0; i < Blocks(); ++i) {
            if (ocean[At(i)]) {
                dist[At(i)] = 0;
                open.emplace(0, i);
            }
        }
        while (!open.empty()) {
            const auto [d, c] = open.top();
            open.pop();
            // A queue entry that a cheaper path has already replaced is skipped.
            if (d > dist[At(c)])
                continue;
            for (std::size_t dir = 0; dir < 8; ++dir) {
                const int o = shape.IndexAt(c % shape.width + corvane::kDirectionDx[dir],
                                            c / shape.width + corvane::kDirectionDy[dir]);
                if (o < 0)
                    continue;
                const double base = hardness[At(o)];
                // Odd directions are diagonals and cost 1.41 times as much: hardness 40 gives 56.
                const int step = static_cast<int>(std::lround(dir % 2 ? base * 1.41 : base));
                if (dist[At(o)] < 0 || d + step < dist[At(o)]) {
                    dist[At(o)] = d + step;
                    open.emplace(d + step, o);
                }
            }
        }
        return dist;
    }

    void Rivers() {
        const auto toWater = WindingDistance();
        const auto coastSteps = DistanceTo(
            shape, [&](int i) { return ocean[At(i)]; }, 1 << 20, false);
        std::vector<int> sources;
        // A source must be land, not mountain, and at least 7 steps from the sea. During the first
        // 1500 draws it must also touch a mountain, after which any such block will do. Sources
        // must lie at least 12 blocks apart on some axis.
        for (int attempt = 0; attempt < 2000 && static_cast<int>(sources.size()) < recipe.rivers; ++attempt) {
            const int i = random.Below(Blocks());
            if (ocean[At(i)] || mountain[At(i)] || coastSteps[At(i)] < 7)
                continue;
            bool nearMountain = false;
            int nb[8];
            const int n = shape.Neighbours(i, true, nb);
            for (int k = 0; k < n; ++k)
                nearMountain = nearMountain || mountain[At(nb[k])];
            if (!nearMountain && attempt < 1500)
                continue;
            const int x = i % shape.width, y = i / shape.width;
            bool crowded = false;
            for (int s : sources)
                crowded =
                    crowded || (std::abs(s % shape.width - x) < 12 && std::abs(s / shape.width - y) < 12);
            if (!crowded)
                sources.push_back(i);
        }
        for (int s : sources)
            RunRiver(s, toWater);
    }

    // Follows the winding distance down to the water. A diagonal step also floods one of the two
    // blocks beside it, so the river stays one stretch of water that ships can follow.
    void RunRiver(int cell, const std::vector<int>& toWater) {
        std::vector<int> course;
        // The step cap of width + height ends a river even if it never reaches water.
        for (int step = 0; step < shape.width + shape.height; ++step) {
            course.push_back(cell);
            const int x = cell % shape.width, y = cell / shape.width;
            int best = -1;
            std::size_t bestDir = 0;
            double bestScore = -1e18;
            for (std::size_t dir = 0; dir < 8; ++dir) {
                const int o = shape.IndexAt(x + corvane::kDirectionDx[dir], y + corvane::kDirectionDy[dir]);
                if (o < 0)
                    continue;
                const int d = toWater[At(o)];
                // The river moves only to a block with a strictly lower winding distance that is
                // not yet on its course, so it can never loop.
                if (d < 0 || d >= toWater[At(cell)] ||
                    std::find(course.begin(), course.end(), o) != course.end())
                    continue;
                // The jitter of up to 8 can favour a slightly higher neighbour: distance 105 with
                // jitter 7 scores -98, which beats distance 100 with jitter 1 at -99.
                const double score = -d + 8.0 * random.Unit();
                if (score > bestScore) {
                    bestScore = score;
                    best = o;
                    bestDir = dir;
                }
            }
            if (best < 0)
                break;
            // For a diagonal step, one of the two blocks at the corner joins the course, so the
            // water connects side to side. If that block is already water, the river ends there.
            if (bestDir % 2 == 1) {
                const int side = random.Below(2) == 0 ? shape.IndexAt(x + corvane::kDirectionDx[bestDir], y)
                                                      : shape.IndexAt(x, y + corvane::kDirectionDy[bestDir]);
                course.push_back(side);
                if (ocean[At(side)])
                    break;
            }
            cell = best;
            if (ocean[At(cell)])
                break;
        }
        // Every block on the course becomes water and loses any mountain.
        for (int c : course) {
            ocean[At(c)] = true;
            mountain[At(c)] = false;
        }
    }

    GroundGrid Climate() {
        FractalNoise heat(Noise(3, recipe.noiseCells * 2)), wet(Noise(4, recipe.noiseCells * 2));
        const auto coast = DistanceTo(shape, [&](int i) { return ocean[At(i)]; });
        GroundGrid blocks(shape.width, shape.height, shape.wrapX, shape.wrapY, G::Grass);
        for (int i = 0; i < Blocks(); ++i) {
            const int bx = i % shape.width, by = i / shape.width;
            const double u = U(bx), v = V(by);
            G kind;
            if (ocean[At(i)]) {
                kind = G::Ocean;
            } else if (mountain[At(i)]) {
                kind = G::Mountain;
            } else {
                // band is the plain latitude v. With tempBands it becomes 0.5 - 0.5cos(2πv), which
                // is 0 at the top and bottom seam and 1 at mid-map.
                const double band = recipe.tempBands ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * v) : v;
                // With tempNorth 0.3 and tempSouth 0.7, mid-map gives 0.5 before the noise is
                // added and the highland cooling (which grows with height) is taken off.
                const double t = recipe.tempNorth + (recipe.tempSouth - recipe.tempNorth) * band +
                                 recipe.tempNoise * heat.At(u, v) - recipe.highlandCooling * Height(i);
                const double d = coast[At(i)] < 0 ? 99.0 : coast[At(i)];
                // Coasts add up to 0.3 moisture: 0.3 at distance 0 and about 0.11 at distance 3. A
                // block with no reachable sea uses distance 99 and gets almost nothing.
                const double m = 1.3 * wet.At(u, v) + recipe.moistureBias + 0.3 * std::exp(-d / 3.0) - 0.1;
                // The tests run in order: cold enough for snow, then taiga forest, then desert
                // (which needs both heat and dryness), then wet forest, and grass otherwise.
                if (t < recipe.snowBelow)
                    kind = G::Snow;
                else if (t < recipe.taigaBelow)
                    kind = G::ForestLike;
                else if (t > recipe.desertAbove && m < recipe.dryBelow)
                    kind = G::Desert;
                else if (m > recipe.wetAbove)
                    kind = G::ForestLike;
                else
                    kind = G::Grass;
            }
            blocks.kinds[At(i)] = kind;
        }
        Smooth(blocks);
        return blocks;
    }

    // One majority pass over the climate zones so that no lone block of a zone stands in another.
    void Smooth(GroundGrid& blocks) const {
        // Every block decides from the unchanged copy, so one change does not spread to the next
        // block.
        const GroundGrid before = blocks;
        for (int i = 0; i < Blocks(); ++i) {
            const G own = before.kinds[At(i)];
            if (own == G::Ocean || own == G::Mountain)
                continue;
            int nb[8];
            const int n = shape.Neighbours(i, true, nb);
            int count[8] = {};
            for (int k = 0; k < n; ++k)
                ++count[static_cast<int>(before.kinds[At(nb[k])])];
            // A block switches to a zone held by 5 or more of its neighbours only when its own
            // zone holds at most 1 of them. Since 5 + 5 exceeds 8, at most one candidate can
            // qualify.
            for (G candidate : {G::Grass, G::ForestLike, G::Desert, G::Snow}) {
                if (candidate != own && count[static_cast<int>(candidate)] >= 5 &&
                    count[static_cast<int>(own)] <= 1)
                    blocks.kinds[At(i)] = candidate;
            }
        }
    }
};

} // namespace

// The stages run in a fixed order: elevation and sea, coast cleanup, mountains, lakes, rivers,
// then climate.
GroundGrid SketchBlocks(const WorldRecipe& recipe) {
    Sketch s(recipe);
    s.Elevation();
    s.CleanCoast();
    s.Mountains();
    s.Lakes();
    s.Rivers();
    return s.Climate();
}

} // namespace assetgen::maps
