// Placing city sites, resources, bones and wrecks: each on a cell whose whole neighbourhood is of its
// ground (so no edge picture is lost), spread out by keeping a minimum distance between placements.
#include "map_features.h"
#include "game/editor/map_painter.h"

#include "edge_check.h"
#include "road_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen::maps {
namespace {

using corvane::CCorvane95Map;
using corvane::PaintTool;
using corvane::TerrainClass;
using corvane::TileCode;
using G = GroundKind;

// Turns a signed cell index into the vectors' index type, with no bound check.
std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Relies on the TerrainClass enumerators from CitySite to Wreck forming one run, so any class
// declared between them also counts as a feature.
bool IsFeature(TileCode t) {
    const auto c = corvane::TerrainClassOfTile(t);
    return c >= TerrainClass::CitySite && c <= TerrainClass::Wreck;
}

class Placer {
public:
    Placer(CCorvane95Map& map, MapRandom& random)
        : map_(map),
          random_(random), shape_{map.width, map.height, map.wrapEastWest != 0, map.wrapNorthSouth != 0} {}

    const GridShape& Shape() const { return shape_; }

    // A plain cell whose eight neighbours all exist, share its ground and hold nothing, so that what
    // is placed there takes no edge picture away and leaves room for farms around a city.
    bool Interior(int i) const {
        // Cells are numbered row by row, i = y * width + x; with width 100, i = 2315 is x 15, y
        // 23.
        const int x = i % shape_.width, y = i / shape_.width;
        const TileCode t = map_.TileAt(x, y);
        if (!IsPlainTile(t) || IsFeature(t))
            return false;
        const G k = corvane::GroundKindOfTile(t);
        for (int d = 0; d < 8; ++d) {
            const auto s = map_.StepCell(x, y, d);
            // A step off a map edge that does not wrap reports !ok, so cells on such an edge are
            // never interior.
            if (!s.ok)
                return false;
            const TileCode n = map_.TileAt(s.x, s.y);
            if (corvane::GroundKindOfTile(n) != k || IsFeature(n))
                return false;
        }
        return true;
    }

    G Ground(int i) const { return corvane::GroundKindOfTile(map_.tiles[At(i)]); }

    // Takes cells in the given order, skipping any within `radius` of one already taken (or blocked).
    std::vector<int> Scatter(const std::vector<int>& ordered, double radius, std::vector<bool>& blocked,
                             std::size_t limit) const {
        // Greedy: of two cells closer than `radius`, the one earlier in `ordered` wins, so the
        // ranking alone decides. `blocked` is read and written, so calls that share one vector
        // keep their placements apart from each other's too.
        std::vector<int> taken;
        const int reach = static_cast<int>(std::ceil(radius));
        for (int c : ordered) {
            if (taken.size() >= limit)
                break;
            if (blocked[At(c)])
                continue;
            taken.push_back(c);
            Block(c, radius, reach, blocked);
        }
        return taken;
    }

    void Block(int c, double radius, int reach, std::vector<bool>& blocked) const {
        const int x = c % shape_.width, y = c / shape_.width;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Blocks cells strictly nearer than `radius`, plus the cell itself even when
                // radius is 0; with radius 3, offset (2,2) at squared distance 8 is blocked but
                // (3,0) at 9 is not.
                if (dx * dx + dy * dy >= radius * radius && !(dx == 0 && dy == 0))
                    continue;
                // A negative index means the offset cell is not on the grid, so it is skipped.
                const int i = shape_.IndexAt(x + dx, y + dy);
                if (i >= 0)
                    blocked[At(i)] = true;
            }
        }
    }

    // Orders cells best first by a score plus a random share.
    std::vector<int> Ranked(const std::vector<int>& cells, const std::function<double(int)>& score,
                            double randomWeight) {
        std::vector<std::pair<double, int>> scored;
        scored.reserve(cells.size());
        for (int c : cells)
            scored.emplace_back(score(c) + randomWeight * random_.Unit(), c);
        // Stable, so ties keep the input order and a given seed always yields the same ranking.
        std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<int> ordered;
        ordered.reserve(scored.size());
        for (auto& s : scored)
            ordered.push_back(s.second);
        return ordered;
    }

    void Paint(int c, PaintTool tool) {
        // A painter per call shares the map and the random sequence, so any draws it makes shift
        // every later draw.
        corvane::MapPainter painter(map_, random_);
        painter.tool = tool;
        painter.PaintAt(c % shape_.width, c / shape_.width);
    }

    CCorvane95Map& Map() { return map_; }

private:
    CCorvane95Map& map_;
    MapRandom& random_;
    GridShape shape_;
};

std::vector<int> PlaceCitySites(Placer& p, const WorldRecipe& recipe) {
    const CCorvane95Map& map = p.Map();
    const Regions walk = WalkableRegions(map);
    const auto toSea = DistanceTo(
        p.Shape(), [&](int i) { return corvane::GroundKindOfTile(map.tiles[At(i)]) == G::Ocean; }, 6);
    // On a map meant to be played without ships every site is on the main landmass.
    constexpr int kMinRegionCells = 150;
    // A label below 0 marks a cell no land unit can enter. With separateContinents any walkable
    // region of at least 150 cells may hold sites; otherwise only region 0, the largest.
    auto allowed = [&](int i) {
        const int l = walk.label[At(i)];
        if (l < 0)
            return false;
        return recipe.separateContinents ? walk.size[At(l)] >= kMinRegionCells : l == 0;
    };
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(map.tiles.size()); ++i) {
        if (allowed(i) && p.Ground(i) != G::Ocean && p.Ground(i) != G::Mountain && p.Interior(i))
            candidates.push_back(i);
    }
    auto score = [&](int i) {
        // Indexed by the GroundKind value, so it needs one entry per kind; a 0 gives that ground
        // no ground bonus.
        static constexpr double kByGround[8] = {0, 1.0, 0.75, 0, 0, 0, 0.55, 0.5};
        const int d = toSea[At(i)];
        // For example, a cell whose ground weighs 1.0 and lies three steps from ocean scores 1.35,
        // before a random share of up to 0.8 is added.
        return kByGround[static_cast<int>(p.Ground(i))] + ((d >= 2 && d <= 4) ? 0.35 : 0.0);
    };
    const auto ordered = p.Ranked(candidates, score, 0.8);
    // The widest spacing that still gives the wanted number of sites, found by bisection.
    const auto target = static_cast<std::size_t>(recipe.citySites);
    auto scatter = [&](double radius) {
        std::vector<bool> blocked(map.tiles.size(), false);
        // The limit of twice the target lets a spacing be judged by whether it reaches the target;
        // the kept result can hold up to twice as many sites.
        return p.Scatter(ordered, radius, blocked, target * 2);
    };
    double tight = 3.0, loose = 40.0;
    std::vector<int> sites = scatter(tight);
    // If radius 3 already yields fewer than the target, the loop never runs and that shorter list
    // is placed. Each round halves the interval, so 14 rounds narrow the 37-cell span to about
    // 0.002.
    for (int round = 0; round < 14 && sites.size() >= target; ++round) {
        const double mid = (tight + loose) / 2;
        auto trial = scatter(mid);
        // `tight` moves only to spacings that reached the target, so `sites` always comes from one
        // that did.
        if (trial.size() >= target) {
            tight = mid;
            sites = std::move(trial);
        } else {
            loose = mid;
        }
    }
    // Sites are painted only after the search, because every trial scatter reads the same
    // candidate list.
    for (int c : sites)
        p.Paint(c, PaintTool::CitySite);
    return sites;
}

void PlaceResources(Placer& p, const WorldRecipe& recipe) {
    const CCorvane95Map& map = p.Map();
    // Distances are measured to painted CitySite tiles, so this must run after PlaceCitySites.
    const auto nearSite = DistanceTo(
        p.Shape(),
        [&](int i) { return corvane::TerrainClassOfTile(map.tiles[At(i)]) == TerrainClass::CitySite; }, 8);
    std::vector<int> byGround[8];
    // `land` counts every non-ocean, non-mountain cell, interior or not; it sets the spacing
    // below.
    int land = 0;
    for (int i = 0; i < static_cast<int>(map.tiles.size()); ++i) {
        const G g = p.Ground(i);
        if (g == G::Ocean || g == G::Mountain)
            continue;
        ++land;
        // Only interior cells become candidates, bucketed by their GroundKind value.
        if (p.Interior(i))
            byGround[static_cast<int>(g)].push_back(i);
    }
    // Each kind of resource gets a share by the square root of its ground's extent, so rare grounds
    // still offer some.
    const G kinds[4] = {G::Grass, G::ForestLike, G::Desert, G::Snow};
    double weights[4], total = 0;
    for (int k = 0; k < 4; ++k) {
        // With 400 grass and 100 desert candidates the weights are 20 and 10, so grass gets twice
        // desert's share, not four times.
        weights[k] = std::sqrt(double(byGround[static_cast<int>(kinds[k])].size()));
        total += weights[k];
    }
    // For example, 5000 land cells and 80 resources give sqrt(62.5) × 0.8 ≈ 6.3. max(1, …) keeps a
    // zero count from dividing by zero, and the radius never drops below 3.
    const double radius = std::max(3.0, std::sqrt(double(land) / std::max(1, recipe.resources)) * 0.8);
    // One blocked vector for all four kinds keeps resources of different kinds apart as well.
    std::vector<bool> blocked(map.tiles.size(), false);
    int carried = 0;
    // Rarest ground first, so that what it cannot hold passes to the commoner ones.
    int order[4] = {0, 1, 2, 3};
    // Stable, so equal weights keep the Grass, ForestLike, Desert, Snow order.
    std::stable_sort(order, order + 4, [&](int a, int b) { return weights[a] < weights[b]; });
    for (int k : order) {
        const auto& cells = byGround[static_cast<int>(kinds[k])];
        // The rounded share plus what earlier kinds could not place. With no candidates on any of
        // the four grounds, total is 0 and every quota is 0.
        const int quota =
            total > 0 ? static_cast<int>(std::lround(recipe.resources * weights[k] / total)) + carried : 0;
        // Within a few steps of a city is where a resource is worth most.
        auto score = [&](int i) {
            const int d = nearSite[At(i)];
            // Against a random weight of 1.0, this 0.5 bonus tilts the order but does not decide
            // it.
            return (d >= 2 && d <= 5) ? 0.5 : 0.0;
        };
        const auto taken = p.Scatter(p.Ranked(cells, score, 1.0), radius, blocked,
                                     static_cast<std::size_t>(std::max(0, quota)));
        // A shortfall passes to the next kind; what the last kind cannot place is dropped.
        carried = quota - static_cast<int>(taken.size());
        for (int c : taken)
            p.Paint(c, PaintTool::Resource);
    }
}

void PlaceBonesAndWrecks(Placer& p, const WorldRecipe& recipe) {
    const CCorvane95Map& map = p.Map();
    std::vector<int> desert, sea;
    const auto toLand = DistanceTo(
        p.Shape(), [&](int i) { return p.Ground(i) != G::Ocean; }, 6);
    for (int i = 0; i < static_cast<int>(map.tiles.size()); ++i) {
        // An interior ocean cell has only ocean around it, so it never touches land.
        if (!p.Interior(i))
            continue;
        if (p.Ground(i) == G::Desert)
            desert.push_back(i);
        // Wrecks lie in open water a little off the coast.
        if (p.Ground(i) == G::Ocean && toLand[At(i)] >= 2 && toLand[At(i)] <= 4)
            sea.push_back(i);
    }
    std::vector<bool> blocked(map.tiles.size(), false);
    // A zero score leaves the order purely random.
    const auto none = [](int) { return 0.0; };
    for (int c : p.Scatter(p.Ranked(desert, none, 1.0), 8.0, blocked, static_cast<std::size_t>(recipe.bones)))
        p.Paint(c, PaintTool::Bones);
    // `blocked` still holds the bones' marks, so no wreck lands within 8 cells of a bone; wrecks
    // keep 12 cells from each other.
    for (int c : p.Scatter(p.Ranked(sea, none, 1.0), 12.0, blocked, static_cast<std::size_t>(recipe.wrecks)))
        p.Paint(c, PaintTool::Wreck);
}

} // namespace

bool IsWalkable(TileCode t) {
    // Roads, bridges, city sites and resources count as walkable; only the listed classes and
    // Unknown block.
    const auto c = corvane::TerrainClassOfTile(t);
    return c != TerrainClass::Mountain && c != TerrainClass::Ocean && c != TerrainClass::Bones &&
           c != TerrainClass::Wreck && c != TerrainClass::Unknown;
}

Regions WalkableRegions(const CCorvane95Map& map) {
    const GridShape shape{map.width, map.height, map.wrapEastWest != 0, map.wrapNorthSouth != 0};
    return LabelRegions(
        shape, [&](int i) { return IsWalkable(map.tiles[At(i)]); }, true);
}

FeatureSummary SummariseFeatures(const CCorvane95Map& map) {
    FeatureSummary s;
    const Regions walk = WalkableRegions(map);
    std::vector<bool> withSites(walk.size.size(), false);
    for (std::size_t i = 0; i < map.tiles.size(); ++i) {
        switch (corvane::TerrainClassOfTile(map.tiles[i])) {
        case TerrainClass::CitySite:
            ++s.citySites;
            // Flags the walkable region holding each site; the count below becomes siteRegions.
            withSites[At(walk.label[i])] = true;
            break;
        case TerrainClass::Iron:
            ++s.iron;
            break;
        case TerrainClass::Wood:
            ++s.wood;
            break;
        case TerrainClass::Oil:
            ++s.oil;
            break;
        case TerrainClass::Gold:
            ++s.gold;
            break;
        case TerrainClass::Wreck:
            ++s.wrecks;
            break;
        case TerrainClass::Bones:
            ++s.bones;
            break;
        case TerrainClass::Bridge:
            ++s.bridges;
            break;
        default:
            break;
        }
    }
    // Counts distinct regions that hold at least one site; GenerateMap sets mapFlags when this is
    // above 1.
    s.siteRegions = static_cast<int>(std::count(withSites.begin(), withSites.end(), true));
    return s;
}

FeatureSummary PlaceFeatures(CCorvane95Map& map, const WorldRecipe& recipe, MapRandom& random) {
    Placer p(map, random);
    // Sites come first: LayRoads joins the returned indices, and resource scoring reads the
    // distance to painted sites.
    const auto sites = PlaceCitySites(p, recipe);
    const RoadResult roads = LayRoads(map, sites, recipe.roads);
    PlaceResources(p, recipe);
    PlaceBonesAndWrecks(p, recipe);
    // Feature counts are read back from the map; the road count comes from LayRoads, since road
    // cells do not show how many roads there are.
    FeatureSummary s = SummariseFeatures(map);
    s.roads = roads.roads;
    return s;
}

} // namespace assetgen::maps
