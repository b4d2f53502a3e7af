// Connected regions and distances over a battlefield-shaped grid, across wrapping edges where the map wraps.
#pragma once

#include <functional>
#include <vector>

namespace assetgen::maps {

struct GridShape {
    int width = 0;
    int height = 0;
    bool wrapX = false;
    bool wrapY = false;

    std::size_t Cells() const { return static_cast<std::size_t>(width) * height; }
    // The index of (x, y) after wrapping, or -1 beyond a non-wrapping edge.
    int IndexAt(int x, int y) const;
    // The eight (or four) neighbours of a cell that exist.
    int Neighbours(int index, bool eightWay, int out[8]) const;
};

struct Regions {
    std::vector<int> label; // -1 outside every region
    std::vector<int> size;  // by label
};

// Connected regions of the cells `member` accepts, numbered from the largest down.
Regions LabelRegions(const GridShape& shape, const std::function<bool(int)>& member, bool eightWay);

// Steps (king moves, or rook steps when not eightWay) from each cell to the nearest cell `source` accepts; -1
// where none can be reached, `limit` caps the search.
std::vector<int> DistanceTo(const GridShape& shape, const std::function<bool(int)>& source,
                            int limit = 1 << 20, bool eightWay = true);

} // namespace assetgen::maps
