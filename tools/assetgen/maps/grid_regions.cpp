// Region labelling and breadth-first distances on the map grid.
#include "grid_regions.h"

#include "game/model/tile_codes.h"

#include <algorithm>
#include <numeric>

namespace assetgen::maps {

// Wraps with a modulo that is never negative, so on width 10 x = -1 becomes 9 and x = 23 becomes
// 3. The result is row-major, y * width + x.
int GridShape::IndexAt(int x, int y) const {
    if (x < 0 || x >= width) {
        if (!wrapX)
            return -1;
        x = ((x % width) + width) % width;
    }
    if (y < 0 || y >= height) {
        if (!wrapY)
            return -1;
        y = ((y % height) + height) % height;
    }
    return y * width + x;
}

// Uses the shared direction tables; skipping the odd directions leaves the four orthogonal ones.
// On a wrapped axis only 1 or 2 cells wide, the same index can be written into out more than once.
int GridShape::Neighbours(int index, bool eightWay, int out[8]) const {
    const int x = index % width, y = index / width;
    int n = 0;
    for (std::size_t d = 0; d < 8; ++d) {
        if (!eightWay && (d % 2) == 1)
            continue; // the odd directions are the diagonals
        const int i = IndexAt(x + corvane::kDirectionDx[d], y + corvane::kDirectionDy[d]);
        if (i >= 0)
            out[n++] = i;
    }
    return n;
}

// A flood fill with an explicit stack. A cell is labelled when it is pushed, so each cell is
// counted once even if several neighbours reach it. member is asked only about unlabelled cells.
Regions LabelRegions(const GridShape& shape, const std::function<bool(int)>& member, bool eightWay) {
    const int cells = static_cast<int>(shape.Cells());
    std::vector<int> raw(static_cast<std::size_t>(cells), -1);
    std::vector<int> sizes, stack;
    for (int start = 0; start < cells; ++start) {
        if (raw[static_cast<std::size_t>(start)] >= 0 || !member(start))
            continue;
        // Ids first follow discovery order in the row-major scan; they are renumbered below.
        const int id = static_cast<int>(sizes.size());
        int count = 0;
        raw[static_cast<std::size_t>(start)] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            ++count;
            int nb[8];
            const int n = shape.Neighbours(c, eightWay, nb);
            for (int k = 0; k < n; ++k) {
                auto& l = raw[static_cast<std::size_t>(nb[k])];
                if (l < 0 && member(nb[k])) {
                    l = id;
                    stack.push_back(nb[k]);
                }
            }
        }
        sizes.push_back(count);
    }
    // Renumber by size, largest first; ties keep their discovery order so the result is stable.
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sizes[static_cast<std::size_t>(a)] > sizes[static_cast<std::size_t>(b)];
    });
    // rank maps a discovery id to its final label. For example, sizes {3, 7, 3} give order {1, 0,
    // 2}, rank {1, 0, 2} and r.size {7, 3, 3}.
    std::vector<int> rank(sizes.size());
    Regions r;
    r.size.resize(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        r.size[i] = sizes[static_cast<std::size_t>(order[i])];
    }
    r.label.resize(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        r.label[i] = raw[i] < 0 ? -1 : rank[static_cast<std::size_t>(raw[i])];
    return r;
}

// A breadth-first search from all sources at once, one ring per step. A cell's first distance is
// therefore its smallest, and cells past limit stay at -1; limit 0 leaves only the sources marked,
// at 0.
std::vector<int> DistanceTo(const GridShape& shape, const std::function<bool(int)>& source, int limit,
                            bool eightWay) {
    const int cells = static_cast<int>(shape.Cells());
    std::vector<int> dist(static_cast<std::size_t>(cells), -1);
    std::vector<int> frontier, next;
    for (int i = 0; i < cells; ++i) {
        if (source(i)) {
            dist[static_cast<std::size_t>(i)] = 0;
            frontier.push_back(i);
        }
    }
    for (int d = 1; d <= limit && !frontier.empty(); ++d) {
        next.clear();
        for (int c : frontier) {
            int nb[8];
            const int n = shape.Neighbours(c, eightWay, nb);
            for (int k = 0; k < n; ++k) {
                auto& v = dist[static_cast<std::size_t>(nb[k])];
                if (v < 0) {
                    v = d;
                    next.push_back(nb[k]);
                }
            }
        }
        frontier.swap(next);
    }
    return dist;
}

} // namespace assetgen::maps
