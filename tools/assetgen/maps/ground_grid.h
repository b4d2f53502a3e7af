// A battlefield planned as ground kinds before any tile is painted, and the rules that say whether every
// boundary in such a plan can be drawn with the edge tiles the map editor fits.
#pragma once

#include "game/model/tile_codes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace assetgen::maps {

using corvane::GroundKind;

struct GroundGrid {
    int width = 0;
    int height = 0;
    bool wrapX = false;
    bool wrapY = false;
    std::vector<GroundKind> kinds;

    GroundGrid() = default;
    GroundGrid(int w, int h, bool wx, bool wy, GroundKind fill)
        : width(w), height(h), wrapX(wx), wrapY(wy), kinds(static_cast<std::size_t>(w) * h, fill) {}

    // Moves (x, y) onto the grid across a wrapping edge; false when it lies beyond a non-wrapping one.
    bool Locate(int& x, int& y) const;
    std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    GroundKind At(int x, int y) const { return kinds[IndexOf(x, y)]; }
    void Set(int x, int y, GroundKind k) { kinds[IndexOf(x, y)] = k; }
    // The kind at a neighbour position, or `fallback` beyond a non-wrapping edge.
    GroundKind Near(int x, int y, GroundKind fallback) const;
};

// True when the map editor draws an edge on a `lower` cell that borders `higher` ground
// (grass next to forest, ocean or desert; forest next to mountain, ocean or snow).
bool DrawsEdgeFor(GroundKind lower, GroundKind higher);
// Two grounds may touch when they are the same or one draws the edge for the other.
bool CanBorder(GroundKind a, GroundKind b);

// The edge position the editor's edge fitting picks for a cell whose neighbours in the given directions
// (bit d for `Direction` d) are of the other ground; 0 when none differs. Position 1 means the cell is
// swallowed by the other ground (it lies between two of its cells).
int EdgePosition(std::uint8_t differing);
// The directions an edge picture at a position shows the other ground in.
std::uint8_t EdgeCover(int position);

// A cell can be drawn when it borders at most one other ground, the two may touch, and, if it is the
// cell that carries the edge, one edge picture shows every neighbour of the other ground.
bool CellDrawable(const GroundGrid& grid, int x, int y);
int CountUndrawableCells(const GroundGrid& grid);

} // namespace assetgen::maps
