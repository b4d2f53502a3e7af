// The map editor's paint tools: the grounds, sites and marks it paints, and the edge tiles it fits
// between grounds.
#include "game/editor/map_painter.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// Edge tiles by position p (0-13), for the six ground pairs that have drawn edges.
constexpr std::array<TileCode, 14> kForestEdge = {0, 5, 15, 9, 12, 2, 11, 6, 14, 13, 8, 3, 7, 10};
// Each table is read at the position p that FitEdge picks. For example, the forest table gives 15
// at p 2 for a grass cell with forest to its north, and 2 at p 5 for one with forest to its east.
constexpr std::array<TileCode, 14> kMountainEdge = {5, 29, 24, 19, 22, 27, 17, 23, 25, 18, 16, 26, 20, 21};
constexpr std::array<TileCode, 14> kShoreOnGrass = {0, 60, 58, 48, 54, 52, 51, 55, 59, 50, 56, 53, 49, 57};
constexpr std::array<TileCode, 14> kShoreOnForest = {5,   60,  123, 113, 119, 117, 116,
                                                     120, 124, 115, 121, 118, 114, 122};
constexpr std::array<TileCode, 14> kDesertEdge = {0, 63, 69, 74, 66, 64, 76, 71, 68, 67, 73, 65, 72, 75};
constexpr std::array<TileCode, 14> kSnowEdge = {5, 77, 78, 85, 88, 80, 89, 84, 79, 87, 86, 81, 83, 90};

} // namespace

MapPainter::MapPainter(CCorvane95Map& map, RandomSource& random) : map_(map), random_(random) {}

bool MapPainter::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < map_.width && y < map_.height;
}

// A cell beyond an edge is the cell across the seam when the map wraps there, so the edges a brush
// leaves at the seam join the land on the other side; otherwise there is no such cell.
std::optional<MapCell> MapPainter::Wrapped(int x, int y) const {
    if (x < 0 || x >= map_.width) {
        if (!map_.wrapEastWest)
            return std::nullopt;
        // The remainder is shifted into range, so a step past either side lands on the far column:
        // with width 48, -1 gives 47 and 48 gives 0. An axis is folded only when the coordinate
        // lies outside it and that axis wraps.
        x = (x % map_.width + map_.width) % map_.width;
    }
    if (y < 0 || y >= map_.height) {
        if (!map_.wrapNorthSouth)
            return std::nullopt;
        y = (y % map_.height + map_.height) % map_.height;
    }
    return MapCell{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
}

void MapPainter::FitEdge(int x, int y) {
    const auto k = map_.GroundKindOf(x, y);
    auto kindAt = [&](int dx, int dy) {
        const auto cell = Wrapped(x + dx, y + dy);
        // A neighbour off a non-wrapping map counts as the cell's own ground, so no edge is ever
        // fitted towards the rim.
        return cell ? map_.GroundKindOf(cell->x, cell->y) : k;
    };
    const auto N = kindAt(0, -1), S = kindAt(0, 1), W = kindAt(-1, 0), E = kindAt(1, 0);
    const auto NW = kindAt(-1, -1), NE = kindAt(1, -1), SW = kindAt(-1, 1), SE = kindAt(1, 1);

    int p;
    GroundKind o;
    // The first differing side in this order decides p, and that side's ground becomes o.
    // Diagonals count only when all four sides match the cell. Worked: a grass cell with forest to
    // the west and grass north, south and east gives p 11, and the forest table's entry 11 is 3.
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
    // Edges are drawn only for these six pairs, and only while the tool that paints the other
    // ground is chosen. Any other mix leaves the cell as it is, so mountain painted next to grass
    // fits nothing.
    if (o == G::ForestLike && k == G::Grass && tool == T::Forest)
        table = &kForestEdge;
    else if (o == G::Mountain && k == G::ForestLike && tool == T::Mountain)
        table = &kMountainEdge;
    else if (o == G::Ocean && k == G::Grass && tool == T::Ocean)
        table = &kShoreOnGrass;
    else if (o == G::Ocean && k == G::ForestLike && tool == T::Ocean)
        table = &kShoreOnForest;
    else if (o == G::Desert && k == G::Grass && tool == T::Desert)
        table = &kDesertEdge;
    else if (o == G::Snow && k == G::ForestLike && tool == T::Snow)
        table = &kSnowEdge;
    if (table)
        map_.SetTile(x, y, (*table)[static_cast<std::size_t>(p)]);
}

void MapPainter::FitBorder(int x0, int y0, int x1, int y1) {
    auto fit = [&](int x, int y) {
        if (const auto cell = Wrapped(x, y))
            FitEdge(cell->x, cell->y);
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
    // The ring is fitted as north row, south row, east column, west column, then the four corners.
    // The rows and columns then run again, so each ring cell is refitted against the tiles its
    // ring neighbours took in the first pass.
    rows();
    columns();
    fit(x0 - 1, y0 - 1);
    fit(x1 + 1, y0 - 1);
    fit(x0 - 1, y1 + 1);
    fit(x1 + 1, y1 + 1);
    rows();
    columns();
}

void MapPainter::PaintAt(int x, int y) {
    if (!map_.HasGrid() || !Inside(x, y))
        return;
    // A brush size below 1 paints one cell. The square is clipped at the east and south edges and
    // never wraps: at x 43 with brush 16, x1 is min(58, 47) = 47.
    const int size = std::max(1, brushSize);
    const int x1 = std::min<int>(x + size - 1, map_.width - 1);
    const int y1 = std::min<int>(y + size - 1, map_.height - 1);
    auto square = [&](auto paint) {
        for (int cy = y; cy <= y1; ++cy)
            for (int cx = x; cx <= x1; ++cx)
                map_.SetTile(cx, cy, paint(cx, cy));
    };

    switch (tool) {
    case PaintTool::Grass:
        // Each cell draws its own tile from the painter's random source, so a grass square comes
        // out mixed.
        square([&](int, int) { return kGrassTiles[static_cast<std::size_t>(random_.Below(40))]; });
        break;
    case PaintTool::Forest:
        square([&](int, int) { return static_cast<TileCode>(random_.CoinFlip() ? 5 : 4); });
        break;
    case PaintTool::Mountain:
        square([&](int cx, int cy) {
            if (map_.GroundKindOf(cx, cy) == GroundKind::Ocean)
                return TileCode{61};
            return static_cast<TileCode>(random_.CoinFlip() ? 29 : 28);
        });
        break;
    case PaintTool::Road:
        // Road placement goes to the map's paving; the brush size and the edge ring are skipped.
        map_.PaveRoad(x, y);
        return;
    case PaintTool::Ocean:
        square([&](int, int) { return static_cast<TileCode>(random_.CoinFlip() ? 62 : 60); });
        break;
    case PaintTool::Desert:
        square([](int, int) { return TileCode{63}; });
        break;
    case PaintTool::Snow:
        square([](int, int) { return TileCode{77}; });
        break;
    case PaintTool::CitySite:
        // City sites and resources take one cell, chosen by the ground beneath, and fit no edges.
        map_.SetTile(x, y, CitySiteTile(map_.GroundKindOf(x, y)));
        return;
    case PaintTool::Resource:
        map_.SetTile(x, y, ResourceTile(map_.GroundKindOf(x, y)));
        return;
    case PaintTool::Bones:
    case PaintTool::Farm:
    case PaintTool::Wreck: {
        TileCode t = tool == PaintTool::Bones  ? TileCode{70}
                     : tool == PaintTool::Farm ? FarmTile(map_.GroundKindOf(x, y))
                                               : TileCode{129};
        map_.SetTile(x, y, t);
        // These three also take one cell, but they fit the ring around it.
        FitBorder(x, y, x, y);
        return;
    }
    default:
        return;
    }
    // Only the square tools reach here; the clipped x1 and y1 bound the fitted ring.
    FitBorder(x, y, x1, y1);
}

} // namespace corvane
