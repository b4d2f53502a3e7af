// Edge checking: each cell's neighbours are compared with its picture; where it should carry an edge, the
// editor's own FitEdge, run on a copy that shows it its wrapped neighbours, says which picture.
#include "edge_check.h"
#include "game/editor/map_painter.h"

#include "ground_grid.h"

namespace assetgen::maps {
namespace {

using corvane::CCorvane95Map;
using corvane::PaintTool;
using corvane::TerrainClass;
using G = GroundKind;

// Inclusive on both ends, so In(t, 94, 104) accepts 94 and 104 themselves.
bool In(int t, int lo, int hi) {
    return t >= lo && t <= hi;
}

// Gives the tile FittingCopy puts in place of a road, so that FitEdge sees plain ground there;
// Grass and any kind not listed fall through to tile 0.
TileCode PlainTileOf(G kind) {
    switch (kind) {
    case G::ForestLike:
        return 4;
    case G::Mountain:
        return 28;
    case G::Ocean:
        return 60;
    case G::Desert:
        return 63;
    case G::Snow:
        return 77;
    default:
        return 0;
    }
}

// Roads, paths and bridges are the cells FindUnfittedCells skips and FittingCopy replaces with
// their ground.
bool IsWay(TileCode t) {
    const auto c = corvane::TerrainClassOfTile(t);
    return c == TerrainClass::Road || c == TerrainClass::Path || c == TerrainClass::Bridge;
}

// A copy of the map with a one-cell rim copied from the far side of each wrapped edge and every road
// replaced by the ground under it, so that FitEdge sees what a cell really borders.
class FittingCopy {
public:
    // A rim is added only on a wrapped axis, so ox_ and oy_ are each 1 or 0. For example, a
    // 64-wide map wrapping east-west gives a 66-wide copy whose column 0 reads map column -1,
    // which TileAt wraps to 63; on an unwrapped axis the offset is 0 and the coordinates match the
    // map's.
    explicit FittingCopy(const CCorvane95Map& map)
        : ox_(map.wrapEastWest ? 1 : 0), oy_(map.wrapNorthSouth ? 1 : 0) {
        copy_.width = static_cast<std::uint8_t>(map.width + 2 * ox_);
        copy_.height = static_cast<std::uint8_t>(map.height + 2 * oy_);
        copy_.tiles.resize(std::size_t(copy_.width) * copy_.height);
        for (int y = 0; y < copy_.height; ++y) {
            for (int x = 0; x < copy_.width; ++x) {
                const TileCode t = map.TileAt(x - ox_, y - oy_); // TileAt wraps
                copy_.SetTile(x, y, IsWay(t) ? PlainTileOf(UnderlyingGround(t)) : t);
            }
        }
    }

    // Takes map coordinates, shifts them into the copy, and lets the editor's FitEdge choose the
    // picture there with the given tool. It returns that choice without touching the real map.
    TileCode Fitted(int x, int y, PaintTool tool) {
        const int cx = x + ox_, cy = y + oy_;
        const TileCode before = copy_.TileAt(cx, cy);
        corvane::SeededRandom unused(1); // fitting an edge draws nothing
        corvane::MapPainter painter(copy_, unused);
        painter.tool = tool;
        painter.FitEdge(cx, cy);
        const TileCode after = copy_.TileAt(cx, cy);
        // The cell is put back because one copy serves every cell of a call; a fitted tile left
        // here would change what later cells' neighbours look like.
        copy_.SetTile(cx, cy, before);
        return after;
    }

private:
    int ox_, oy_;
    CCorvane95Map copy_;
};

// others counts only up to 2, so 2 means two or more other grounds. other holds the first
// differing ground found, and bit d of differing is set for each direction d whose neighbour
// differs.
struct Surroundings {
    int others = 0; // how many different other grounds
    G other = G::Grass;
    std::uint8_t differing = 0;
};

// Neighbours are compared by UnderlyingGround, so a road counts as the ground it was built on;
// directions that StepCell reports as not ok are skipped. For example, a grass cell with forest to
// bit directions 2 and 3 gives others 1, other ForestLike and differing 0b1100.
Surroundings Survey(const CCorvane95Map& map, int x, int y, G own) {
    Surroundings s;
    for (int d = 0; d < 8; ++d) {
        const auto step = map.StepCell(x, y, d);
        if (!step.ok)
            continue;
        const G n = UnderlyingGround(map.TileAt(step.x, step.y));
        if (n == own)
            continue;
        if (s.others == 0) {
            s.others = 1;
            s.other = n;
        } else if (n != s.other) {
            // Once a second ground is seen, the count stays at 2 and other keeps the first ground,
            // so a third or later kind changes nothing.
            s.others = 2;
        }
        s.differing = static_cast<std::uint8_t>(s.differing | (1u << d));
    }
    return s;
}

} // namespace

// Non-way tiles take the model's own ground kind. Way tiles are sorted by fixed code ranges, and
// any code outside them counts as grass.
GroundKind UnderlyingGround(TileCode t) {
    if (!IsWay(t))
        return corvane::GroundKindOfTile(t);
    if (t == 42 || t == 44 || t == 46)
        return G::Ocean;
    if (In(t, 94, 104) || In(t, 174, 177))
        return G::ForestLike;
    if (In(t, 133, 143))
        return G::Snow;
    if (In(t, 144, 154))
        return G::Desert;
    return G::Grass; // grass roads, roads onto bridges, roads through forest or desert edges
}

// Accepts every terrain class from CitySite through Wreck in the enum's order, then the grass
// tiles, then a fixed list of codes.
bool IsPlainTile(TileCode t) {
    const auto c = corvane::TerrainClassOfTile(t);
    if (c >= TerrainClass::CitySite && c <= TerrainClass::Wreck)
        return true;
    for (TileCode g : corvane::kGrassTiles)
        if (t == g)
            return true;
    return t == 4 || t == 5 || t == 28 || t == 29 || t == 60 || t == 62 || t == 63 || t == 77;
}

// The tool is chosen by the higher ground alone. Every pair that DrawsEdgeFor accepts has one of
// the five listed kinds as its higher ground, so the default branch is reached only for other
// pairs.
PaintTool EdgeTool(GroundKind lower, GroundKind higher) {
    switch (higher) {
    case G::ForestLike:
        return PaintTool::Forest;
    case G::Mountain:
        return PaintTool::Mountain;
    case G::Ocean:
        return PaintTool::Ocean;
    case G::Desert:
        return PaintTool::Desert;
    case G::Snow:
        return PaintTool::Snow;
    default:
        return lower == G::Grass ? PaintTool::Grass : PaintTool::Forest;
    }
}

// One FittingCopy is built before the scan and reused for every cell. Each cell gets at most one
// reason, taken from the first test in the chain that fails.
std::vector<UnfittedCell> FindUnfittedCells(const CCorvane95Map& map) {
    std::vector<UnfittedCell> bad;
    FittingCopy copy(map);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const TileCode t = map.TileAt(x, y);
            if (IsWay(t))
                continue;
            const G own = UnderlyingGround(t);
            const Surroundings s = Survey(map, x, y, own);
            const char* reason = nullptr;
            // With no differing neighbour there is nothing to border, so the cell must hold a
            // plain picture.
            if (s.others == 0) {
                if (!IsPlainTile(t))
                    reason = "edge picture with nothing to border";
            } else if (s.others > 1) {
                reason = "borders two other grounds";
            } else if (!CanBorder(own, s.other)) {
                reason = "borders a ground no edge picture joins";
            } else if (DrawsEdgeFor(own, s.other)) {
                const int p = EdgePosition(s.differing);
                if (p == 1 || (s.differing & ~EdgeCover(p)) != 0)
                    reason = "no edge picture shows all its neighbours";
                else if (copy.Fitted(x, y, EdgeTool(own, s.other)) != t)
                    reason = "edge picture does not match";
            } else if (!IsPlainTile(t)) {
                // The other ground draws the edge here, so this cell must stay plain.
                reason = "edge picture on the wrong side";
            }
            if (reason)
                bad.push_back({x, y, reason});
        }
    }
    return bad;
}

// The copy is built once before any change, so every refit is judged against the map as it stood
// when the call began.
void FitAcrossWrap(CCorvane95Map& map) {
    if (!map.wrapEastWest && !map.wrapNorthSouth)
        return;
    FittingCopy copy(map);
    auto fit = [&](int x, int y) {
        const TileCode t = map.TileAt(x, y);
        const G own = UnderlyingGround(t);
        const Surroundings s = Survey(map, x, y, own);
        // Cells are refit only when they have exactly one other ground and are its lower side; all
        // others are left as they are.
        if (s.others == 1 && DrawsEdgeFor(own, s.other))
            map.SetTile(x, y, copy.Fitted(x, y, EdgeTool(own, s.other)));
    };
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Only the first and last column or row of a wrapped axis is refit.
            const bool seam = (map.wrapEastWest && (x == 0 || x == map.width - 1)) ||
                              (map.wrapNorthSouth && (y == 0 || y == map.height - 1));
            if (seam)
                fit(x, y);
        }
    }
}

} // namespace assetgen::maps
