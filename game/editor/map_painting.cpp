// Terrain painting: the map editor's tools, the edge tiles between grounds, and road fitting.
#include "game/model/corvane95_map.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// Edge tiles by position p (0-13), for the six ground pairs that have drawn edges.
constexpr std::array<TileCode, 14> kForestEdge = {0, 5, 15, 9, 12, 2, 11, 6, 14, 13, 8, 3, 7, 10};
// Each table is indexed by the position p that FitEdge works out. For example, the forest table
// holds 14 at p 8, the tile a grass cell with forest to its south takes.
constexpr std::array<TileCode, 14> kMountainEdge = {5, 29, 24, 19, 22, 27, 17, 23, 25, 18, 16, 26, 20, 21};
constexpr std::array<TileCode, 14> kShoreOnGrass = {0, 60, 58, 48, 54, 52, 51, 55, 59, 50, 56, 53, 49, 57};
constexpr std::array<TileCode, 14> kShoreOnForest = {5,   60,  123, 113, 119, 117, 116,
                                                     120, 124, 115, 121, 118, 114, 122};
constexpr std::array<TileCode, 14> kDesertEdge = {0, 63, 69, 74, 66, 64, 76, 71, 68, 67, 73, 65, 72, 75};
constexpr std::array<TileCode, 14> kSnowEdge = {5, 77, 78, 85, 88, 80, 89, 84, 79, 87, 86, 81, 83, 90};

bool In(int t, int lo, int hi) {
    return t >= lo && t <= hi;
}

bool ForestRoadBase(int t) {
    return t == 4 || t == 5 || In(t, 94, 104);
}
bool WaterForBridge(int t) {
    return t == 42 || t == 46 || t == 60 || t == 62;
}

// This gives the east-west piece for the tile under a road with no north or south link. A tile
// that already is a returned piece maps to itself (108 stays 108), so refitting does not drift.
// Any other ground falls back to b plus 30: 30 on grass, 144 on desert.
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

// This is the north-south counterpart, with fallback b plus 35: 35 on grass, and 149 on desert,
// where b is 114.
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

// This is for a road with no link on any side. Its fallback matches the east-west piece, so a lone
// road on grass is 30.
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

// Roads, paths and bridges all count as links, so a road joins a path or bridge beside it.
bool ConnectsRoad(TerrainClass c) {
    return c == TerrainClass::Road || c == TerrainClass::Path || c == TerrainClass::Bridge;
}

} // namespace

void CCorvane95Map::RetileRoad(int x, int y) {
    // Links are read only inside the map, so a road across a wrapped edge never counts.
    const bool n = y > 0 && ConnectsRoad(TerrainClassAt(x, y - 1));
    const bool s = y < height - 1 && ConnectsRoad(TerrainClassAt(x, y + 1));
    const bool w = x > 0 && ConnectsRoad(TerrainClassAt(x - 1, y));
    const bool e = x < width - 1 && ConnectsRoad(TerrainClassAt(x + 1, y));
    const int t = TileAt(x, y);
    // b moves the grass pieces onto the desert set (114) or the snow set (103) when the tile is
    // plain desert or snow, or already a piece of that set; other grounds use 0.
    const int b = (t == 63 || In(t, 144, 154)) ? 114 : (t == 77 || In(t, 133, 143)) ? 103 : 0;

    // The cases are tried in this order and a later match wins.
    int code = t;
    if (!n && !s)
        code = HorizontalRoad(t, b);
    if (!w && !e)
        code = VerticalRoad(t, b);
    // With no links all three tests pass, and LoneRoad's choice stands; on water tile 60 that is
    // 42.
    if (!n && !s && !w && !e)
        code = LoneRoad(t, b);

    struct Junction {
        bool n, s, w, e;
        int forestCode, grassOffset;
    };
    // These rows cover corners, tees and the cross. Straight runs (north-south or west-east alone)
    // have no row and keep the piece chosen above. Worked: links on all four sides over desert
    // give 114 + 36 = 150.
    static constexpr Junction kJunctions[] = {
        {true, true, true, true, 100, 36},  {true, true, true, false, 103, 39},
        {true, true, false, true, 104, 40}, {true, false, true, true, 101, 37},
        {false, true, true, true, 102, 38}, {true, false, true, false, 97, 31},
        {true, false, false, true, 96, 34}, {false, true, true, false, 95, 32},
        {false, true, false, true, 94, 33},
    };
    for (const auto& j : kJunctions) {
        if (j.n == n && j.s == s && j.w == w && j.e == e) {
            // Forest ground takes the fixed forest piece, and water or a bridge takes 44.
            // Everything else takes b plus the offset, so north and west links on grass give 31.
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

void CCorvane95Map::FitEdge(int x, int y) {
    const auto k = GroundKindOf(x, y);
    auto kindAt = [&](int dx, int dy) {
        int nx = x + dx, ny = y + dy;
        // Outside the map a neighbour counts as the cell's own ground, and nothing wraps here, so
        // rim cells never take an edge towards the outside.
        return InsideNoWrap(nx, ny) ? GroundKindOf(nx, ny) : k;
    };
    const auto N = kindAt(0, -1), S = kindAt(0, 1), W = kindAt(-1, 0), E = kindAt(1, 0);
    const auto NW = kindAt(-1, -1), NE = kindAt(1, -1), SW = kindAt(-1, 1), SE = kindAt(1, 1);

    int p;
    GroundKind o;
    // The first differing side in this order sets p and the other ground o. A cell differing north
    // and south by the same ground takes p 1, as does one differing west and east alike. Diagonals
    // count only when all four sides match.
    if (N != k && N == S) {
        p = 1;
        o = N;
    } else if (W != k) {
        if (E == W)
            p = 1;
        else if (N == k && S == k)
            p = 11;
        else if (N == k)
            p = 10;
        else
            p = 13;
        o = W;
    } else if (E != k) {
        o = E;
        p = (N == k && S == k) ? 5 : (N == k) ? 7 : 4;
    } else if (N != k) {
        p = 2;
        o = N;
    } else if (S != k) {
        p = 8;
        o = S;
    } else if (NW != k) {
        p = 12;
        o = NW;
    } else if (NE != k) {
        p = 3;
        o = NE;
    } else if (SE != k) {
        p = 6;
        o = SE;
    } else if (SW != k) {
        p = 9;
        o = SW;
    } else {
        return;
    }

    using G = GroundKind;
    using T = PaintTool;
    const std::array<TileCode, 14>* table = nullptr;
    // Only these six ground pairs, each with its own tool chosen, fit an edge; otherwise the cell
    // is left alone.
    if (o == G::ForestLike && k == G::Grass && paintTool == T::Forest)
        table = &kForestEdge;
    else if (o == G::Mountain && k == G::ForestLike && paintTool == T::Mountain)
        table = &kMountainEdge;
    else if (o == G::Ocean && k == G::Grass && paintTool == T::Ocean)
        table = &kShoreOnGrass;
    else if (o == G::Ocean && k == G::ForestLike && paintTool == T::Ocean)
        table = &kShoreOnForest;
    else if (o == G::Desert && k == G::Grass && paintTool == T::Desert)
        table = &kDesertEdge;
    else if (o == G::Snow && k == G::ForestLike && paintTool == T::Snow)
        table = &kSnowEdge;
    if (table)
        SetTile(x, y, (*table)[static_cast<std::size_t>(p)]);
}

void CCorvane95Map::FitBorder(int x0, int y0, int x1, int y1) {
    auto fit = [&](int x, int y) {
        if (InsideNoWrap(x, y))
            FitEdge(x, y);
    };
    auto rows = [&] {
        for (int x = x0; x <= x1; ++x)
            fit(x, y0 - 1);
        for (int x = x0; x <= x1; ++x)
            fit(x, y1 + 1);
    };
    auto columns = [&] {
        for (int y = y0; y <= y1; ++y)
            fit(x1 + 1, y);
        for (int y = y0; y <= y1; ++y)
            fit(x0 - 1, y);
    };
    // Rows, columns and corners are fitted, then rows and columns once more. The second pass
    // refits each ring cell against neighbours as the first pass left them.
    rows();
    columns();
    fit(x0 - 1, y0 - 1);
    fit(x1 + 1, y0 - 1);
    fit(x0 - 1, y1 + 1);
    fit(x1 + 1, y1 + 1);
    rows();
    columns();
}

void CCorvane95Map::PaintAt(int x, int y) {
    if (!HasGrid() || !InsideNoWrap(x, y))
        return;
    // A size below 1 paints one cell, and the square is clipped at the east and south edges rather
    // than wrapped.
    const int size = std::max(1, brushSize);
    const int x1 = std::min<int>(x + size - 1, width - 1);
    const int y1 = std::min<int>(y + size - 1, height - 1);
    auto square = [&](auto paint) {
        for (int cy = y; cy <= y1; ++cy)
            for (int cx = x; cx <= x1; ++cx)
                SetTile(cx, cy, paint(cx, cy));
    };

    switch (paintTool) {
    case PaintTool::Grass:
        square([&](int, int) { return kGrassTiles[static_cast<std::size_t>(Random().Below(40))]; });
        break;
    case PaintTool::Forest:
        square([&](int, int) { return static_cast<TileCode>(Random().CoinFlip() ? 5 : 4); });
        break;
    case PaintTool::Mountain:
        square([&](int cx, int cy) {
            if (GroundKindOf(cx, cy) == GroundKind::Ocean)
                return TileCode{61};
            return static_cast<TileCode>(Random().CoinFlip() ? 29 : 28);
        });
        break;
    case PaintTool::Road: {
        // The painted cell is retiled first, so each linked neighbour refits against its new tile.
        // Each refitted neighbour is then sent as a ground update. The brush size does not apply.
        RetileRoad(x, y);
        static constexpr int kSides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (auto [dx, dy] : kSides) {
            int nx = x + dx, ny = y + dy;
            if (InsideNoWrap(nx, ny) && ConnectsRoad(TerrainClassAt(nx, ny))) {
                RetileRoad(nx, ny);
                SendGroundUpdate(nx, ny);
            }
        }
        return;
    }
    case PaintTool::Ocean:
        square([&](int, int) { return static_cast<TileCode>(Random().CoinFlip() ? 62 : 60); });
        break;
    case PaintTool::Desert:
        square([](int, int) { return TileCode{63}; });
        break;
    case PaintTool::Snow:
        square([](int, int) { return TileCode{77}; });
        break;
    case PaintTool::CitySite:
        // One cell only, chosen by the ground beneath, with no edge fitting.
        SetTile(x, y, CitySiteTile(GroundKindOf(x, y)));
        return;
    case PaintTool::Resource:
        SetTile(x, y, ResourceTile(GroundKindOf(x, y)));
        return;
    case PaintTool::Bones:
    case PaintTool::Farm:
    case PaintTool::Wreck: {
        TileCode t = paintTool == PaintTool::Bones  ? TileCode{70}
                     : paintTool == PaintTool::Farm ? FarmTile(GroundKindOf(x, y))
                                                    : TileCode{129};
        SetTile(x, y, t);
        // One cell, but the ring around it is fitted.
        FitBorder(x, y, x, y);
        return;
    }
    default:
        return;
    }
    FitBorder(x, y, x1, y1);
}

} // namespace corvane
