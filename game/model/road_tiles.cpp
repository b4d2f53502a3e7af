// Road fitting: the road, path and bridge tile a cell takes from the roads around it.
#include "game/model/corvane95_map.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// Both bounds are inclusive.
bool In(int t, int lo, int hi) {
    return t >= lo && t <= hi;
}

bool ForestRoadBase(int t) {
    return t == 4 || t == 5 || In(t, 94, 104);
}
bool WaterForBridge(int t) {
    return t == 42 || t == 46 || t == 60 || t == 62;
}

// Maps the cell's current tile to the tile for a road with no north or south link. Tiles not
// listed fall back to b + 30, which is 30, 133 or 144 for b = 0, 103 or 114.
int HorizontalRoad(int t, int b) {
    if (t == 2 || t == 108)
        return 108;
    if (t == 3 || t == 107)
        return 107;
    if (ForestRoadBase(t))
        return 99;
    if (WaterForBridge(t))
        return 46;
    if (t == 45 || t == 52)
        return 45;
    if (t == 47 || t == 53)
        return 47;
    if (t == 64 || t == 183)
        return 183;
    if (t == 65 || t == 181)
        return 181;
    if (t == 80 || t == 175)
        return 175;
    if (t == 81 || t == 174)
        return 174;
    return b + 30;
}

// Used for a road with no west or east link; its fallback is b + 35.
int VerticalRoad(int t, int b) {
    if (ForestRoadBase(t))
        return 98;
    if (t == 14 || t == 106)
        return 106;
    if (t == 15 || t == 105)
        return 105;
    if (t == 41 || t == 58)
        return 41;
    if (WaterForBridge(t))
        return 42;
    if (t == 43 || t == 59)
        return 43;
    if (t == 68 || t == 180)
        return 180;
    if (t == 69 || t == 182)
        return 182;
    if (t == 78 || t == 177)
        return 177;
    if (t == 79 || t == 176)
        return 176;
    return b + 35;
}

// Used for a road with no link at all. It follows HorizontalRoad, except that 105 to 108 here go
// to 99, and 14, 15, 41, 43 and the water tiles take their vertical counterparts.
int LoneRoad(int t, int b) {
    if (t == 2)
        return 108;
    if (t == 3)
        return 107;
    if (t == 4 || t == 5 || In(t, 94, 108))
        return 99;
    if (t == 14)
        return 106;
    if (t == 15)
        return 105;
    if (t == 41 || t == 58)
        return 41;
    if (WaterForBridge(t))
        return 42;
    if (t == 43 || t == 59)
        return 43;
    if (t == 45 || t == 52)
        return 45;
    if (t == 47 || t == 53)
        return 47;
    if (t == 64 || t == 183)
        return 183;
    if (t == 65 || t == 181)
        return 181;
    if (t == 68 || t == 180)
        return 180;
    if (t == 69 || t == 182)
        return 182;
    if (t == 78 || t == 177)
        return 177;
    if (t == 79 || t == 176)
        return 176;
    if (t == 80 || t == 175)
        return 175;
    if (t == 81 || t == 174)
        return 174;
    return b + 30;
}

bool ConnectsRoad(TerrainClass c) {
    return c == TerrainClass::Road || c == TerrainClass::Path || c == TerrainClass::Bridge;
}

} // namespace

void CCorvane95Map::RetileRoad(int x, int y) {
    // The map does not wrap here: a neighbour beyond an edge never counts as connected.
    const bool n = y > 0 && ConnectsRoad(TerrainClassAt(x, y - 1));
    const bool s = y < height - 1 && ConnectsRoad(TerrainClassAt(x, y + 1));
    const bool w = x > 0 && ConnectsRoad(TerrainClassAt(x - 1, y));
    const bool e = x < width - 1 && ConnectsRoad(TerrainClassAt(x + 1, y));
    const int t = TileAt(x, y);
    // b keeps the cell's tile family. Codes b + 30 to b + 40 land in 133-143 for b = 103 and in
    // 144-154 for b = 114, and those ranges map back to the same b. Fitting a fitted cell again
    // therefore keeps its family.
    const int b = (t == 63 || In(t, 144, 154)) ? 114 : (t == 77 || In(t, 133, 143)) ? 103 : 0;

    // The cases are tried in this order and a later match wins.
    int code = t;
    // A cell linked only to the north skips this test and takes the vertical case below. A cell
    // linked only to the east takes this horizontal case and skips the vertical one.
    if (!n && !s)
        code = HorizontalRoad(t, b);
    if (!w && !e)
        code = VerticalRoad(t, b);
    if (!n && !s && !w && !e)
        code = LoneRoad(t, b);

    struct Junction {
        bool n, s, w, e;
        int forestCode, grassOffset;
    };
    // These are the nine combinations with at least one link on each axis, so at most one entry
    // matches. Example: links north, south and west on plain ground (b = 0) give 0 + 39 = 39, and
    // with b = 114 they give 153.
    static constexpr Junction kJunctions[] = {
        {true, true, true, true, 100, 36},  {true, true, true, false, 103, 39},
        {true, true, false, true, 104, 40}, {true, false, true, true, 101, 37},
        {false, true, true, true, 102, 38}, {true, false, true, false, 97, 31},
        {true, false, false, true, 96, 34}, {false, true, true, false, 95, 32},
        {false, true, false, true, 94, 33},
    };
    for (const auto& j : kJunctions) {
        if (j.n == n && j.s == s && j.w == w && j.e == e) {
            // The forest test here covers 94 to 108, wider than ForestRoadBase's 94 to 104.
            if (t == 4 || t == 5 || In(t, 94, 108))
                code = j.forestCode;
            else if (In(t, 41, 47) || t == 60 || t == 62)
                code = 44;
            else
                code = b + j.grassOffset;
        }
    }
    SetTile(x, y, static_cast<TileCode>(code));
}

// The centre is fitted first, then each of the four side cells that already carries road, path or
// bridge. Only those side cells are returned. Nothing happens without a grid or outside the map.
std::vector<MapCell> CCorvane95Map::PaveRoad(int x, int y) {
    std::vector<MapCell> neighbours;
    if (!HasGrid() || !InsideNoWrap(x, y))
        return neighbours;
    RetileRoad(x, y);
    static constexpr int kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (auto [dx, dy] : kSides) {
        const int nx = x + dx, ny = y + dy;
        // Inside the map the coordinates fit the uint8_t casts below.
        if (InsideNoWrap(nx, ny) && ConnectsRoad(TerrainClassAt(nx, ny))) {
            RetileRoad(nx, ny);
            neighbours.push_back({static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny)});
        }
    }
    return neighbours;
}

} // namespace corvane
