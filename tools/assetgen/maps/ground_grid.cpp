// Drawability of a ground plan, mirroring the choices of the editor's edge fitting.
#include "ground_grid.h"

namespace assetgen::maps {
namespace {

using G = GroundKind;

// A Direction's enum value is used as its bit position, matching the 1u << d masks built in
// CellDrawable and Survey.
constexpr std::uint8_t Bit(corvane::Direction d) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(d));
}
constexpr std::uint8_t kE = Bit(corvane::Direction::East), kSE = Bit(corvane::Direction::SouthEast),
                       kS = Bit(corvane::Direction::South), kSW = Bit(corvane::Direction::SouthWest),
                       kW = Bit(corvane::Direction::West), kNW = Bit(corvane::Direction::NorthWest),
                       kN = Bit(corvane::Direction::North), kNE = Bit(corvane::Direction::NorthEast);

} // namespace

// Changes x and y in place. Wrapping uses a modulo that is never negative, so on width 8 x = -1
// becomes 7.
bool GroundGrid::Locate(int& x, int& y) const {
    if (x < 0 || x >= width) {
        if (!wrapX)
            return false;
        x = ((x % width) + width) % width;
    }
    if (y < 0 || y >= height) {
        if (!wrapY)
            return false;
        y = ((y % height) + height) % height;
    }
    return true;
}

// CellDrawable passes the cell's own kind as fallback, so ground beyond a non-wrapping edge never
// counts as a different ground.
GroundKind GroundGrid::Near(int x, int y, GroundKind fallback) const {
    return Locate(x, y) ? At(x, y) : fallback;
}

// lower is the side that carries the edge picture; any pair not listed draws none.
bool DrawsEdgeFor(GroundKind lower, GroundKind higher) {
    switch (lower) {
    case G::Grass:
        return higher == G::ForestLike || higher == G::Ocean || higher == G::Desert;
    case G::ForestLike:
        return higher == G::Mountain || higher == G::Ocean || higher == G::Snow;
    default:
        return false;
    }
}

bool CanBorder(GroundKind a, GroundKind b) {
    return a == b || DrawsEdgeFor(a, b) || DrawsEdgeFor(b, a);
}

// Orthogonal neighbours decide first. N with S, or W with E, gives 1. W alone gives 11, W with S
// gives 10, and W with N gives 13; E alone gives 5, E with S gives 7, and E with N gives 4; N
// alone gives 2 and S alone gives 8. Only then are diagonals checked, in the order NW, NE, SE, SW,
// and the first one found wins. For example, NW with SE gives 12.
int EdgePosition(std::uint8_t d) {
    const bool n = d & kN, s = d & kS, w = d & kW, e = d & kE;
    if (n && s)
        return 1;
    if (w)
        return e ? 1 : (!n && !s) ? 11 : !n ? 10 : 13;
    if (e)
        return (!n && !s) ? 5 : !n ? 7 : 4;
    if (n)
        return 2;
    if (s)
        return 8;
    if (d & kNW)
        return 12;
    if (d & kNE)
        return 3;
    if (d & kSE)
        return 6;
    if (d & kSW)
        return 9;
    return 0;
}

// Side positions also cover their two corner diagonals, corner positions cover only their own
// diagonal, and 1 covers all eight directions; an unknown position covers nothing.
std::uint8_t EdgeCover(int position) {
    const std::uint8_t north = kNW | kN | kNE, south = kSW | kS | kSE, west = kNW | kW | kSW,
                       east = kNE | kE | kSE;
    switch (position) {
    case 1:
        return 0xff;
    case 2:
        return north;
    case 3:
        return kNE;
    case 4:
        return north | east;
    case 5:
        return east;
    case 6:
        return kSE;
    case 7:
        return east | south;
    case 8:
        return south;
    case 9:
        return kSW;
    case 10:
        return west | south;
    case 11:
        return west;
    case 12:
        return kNW;
    case 13:
        return west | north;
    default:
        return 0;
    }
}

// Returns false as soon as a second other ground turns up among the eight neighbours.
bool CellDrawable(const GroundGrid& grid, int x, int y) {
    const GroundKind k = grid.At(x, y);
    bool haveOther = false;
    GroundKind other = k;
    std::uint8_t differing = 0;
    for (int d = 0; d < 8; ++d) {
        const GroundKind n = grid.Near(x + corvane::kDirectionDx[static_cast<std::size_t>(d)],
                                       y + corvane::kDirectionDy[static_cast<std::size_t>(d)], k);
        if (n == k)
            continue;
        if (haveOther && n != other)
            return false;
        haveOther = true;
        other = n;
        differing = static_cast<std::uint8_t>(differing | (1u << d));
    }
    if (!haveOther)
        return true;
    if (!CanBorder(k, other))
        return false;
    if (!DrawsEdgeFor(k, other))
        return true; // the neighbours carry the edge
    const int p = EdgePosition(differing);
    // For example, W, N and NE give position 13, whose cover includes NE, so the cell is drawable.
    // W with SE gives 11, whose cover (NW, W, SW) leaves SE out, so it is not.
    return p != 1 && (differing & ~EdgeCover(p)) == 0;
}

int CountUndrawableCells(const GroundGrid& grid) {
    int bad = 0;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            bad += CellDrawable(grid, x, y) ? 0 : 1;
    return bad;
}

} // namespace assetgen::maps
