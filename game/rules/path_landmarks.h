// Lower bounds for the path search: distances to a few landmarks across the terrain, with blocked cells
// and enemy zones left out, kept between searches while the terrain they were drawn on still holds and
// brought down where an own transport or structure opens a cell to them.
#pragma once

#include "game/rules/occupancy.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

class PathLandmarks {
public:
    static constexpr std::size_t kCount = 8;
    // The distance of a cell no landmark route reaches. Reached cells lie below kFar, so the difference
    // of a reached and an unreached distance is never taken for one between two reached cells.
    static constexpr std::uint16_t kUnreached = 0xFFFF;
    static constexpr std::uint16_t kFar = 0x8000;

    // Brings the tables up to date for a unit whose route step onto each tile costs tileCost (0: never),
    // drawing them again only when allowed. Returns how much the own structures and transports placed
    // since the tables were drawn can save a route at most (a route's cost is at least the tables' bound
    // less that), or -1 when the tables do not fit and were not drawn.
    int Prepare(const CCorvane95Map& map, const OccupancyGrid& grid,
                const std::array<std::uint8_t, 256>& tileCost, bool mayDraw = true);

    // A cell's distances to the landmarks, each step counted twice over: once as the cell left and once
    // as the cell entered (so a distance is the same both ways). kUnreached where no route runs.
    const std::uint16_t* Distances(std::size_t cell) const { return &distance_[cell * kCount]; }
    // Whether the tables hold bounds: a battlefield whose routes run too far for them (a labyrinth)
    // has none.
    bool Usable() const { return usable_; }
    // What the tables took a step onto the cell to cost (0: no step).
    int CellCost(std::size_t cell) const { return cost_[cell]; }
    int Rebuilds() const { return rebuilds_; }

private:
    void Rebuild(const CCorvane95Map& map, const OccupancyGrid& grid);
    // A cell's eight neighbours, -1 past an edge that is not joined.
    std::array<std::int32_t, 8> NeighbourCells(std::size_t cell) const;
    bool NextToOpenCell(std::size_t cell) const;
    // Lets the tables step onto a cell they could not, at one move.
    void Open(std::size_t cell);
    // Doubled distances from one cell to every other.
    void Spread(std::size_t from, std::vector<std::uint32_t>& distance) const;

    int width_ = 0;
    int height_ = 0;
    bool wrapX_ = false;
    bool wrapY_ = false;
    std::vector<TileCode> tiles_;
    std::array<std::uint8_t, 256> tileCost_{};
    // The cost of a step onto each cell as the tables took it: its tile's, or one where an own structure
    // or transport stood.
    std::vector<std::uint8_t> cost_;
    std::vector<std::uint16_t> distance_; // cell by cell, kCount each
    bool usable_ = false;
    int rebuilds_ = 0;
};

} // namespace corvane
