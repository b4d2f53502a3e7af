// Turning the sketched blocks into a plan that can be drawn: uniform coasts, forest around mountains
// and snow, grass around deserts, passes through mountain walls, then a cell-by-cell fraying of the
// block outlines.
#include "world_plan.h"

#include "grid_regions.h"

#include <algorithm>
#include <deque>

namespace assetgen::maps {
namespace {

using G = GroundKind;

GridShape ShapeOf(const GroundGrid& g) {
    return GridShape{g.width, g.height, g.wrapX, g.wrapY};
}

// Casts an index to std::size_t for use with the vectors.
std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Checks all eight neighbours, across wrapped edges.
bool Touches(const GridShape& shape, const GroundGrid& g, int i, G kind) {
    int nb[8];
    const int n = shape.Neighbours(i, true, nb);
    for (int k = 0; k < n; ++k)
        if (g.kinds[At(nb[k])] == kind)
            return true;
    return false;
}

// Every block next to the sea takes its coast's ground, chosen per stretch of coast.
void SettleCoasts(GroundGrid& b, const WorldRecipe& recipe, std::vector<bool>& fixed) {
    const GridShape shape = ShapeOf(b);
    // Coast blocks are land blocks with an ocean block among their eight neighbours; eight-way
    // connected runs of them form the coast regions.
    auto onCoast = [&](int i) { return b.kinds[At(i)] != G::Ocean && Touches(shape, b, i, G::Ocean); };
    const Regions coasts = LabelRegions(shape, onCoast, true);
    // Per coast region, cold counts its snow and mountain blocks and wooded counts its forest
    // blocks.
    std::vector<int> cold(coasts.size.size()), wooded(coasts.size.size());
    for (std::size_t i = 0; i < b.kinds.size(); ++i) {
        const int l = coasts.label[i];
        if (l < 0)
            continue;
        const G k = b.kinds[i];
        cold[At(l)] += (k == G::Snow || k == G::Mountain) ? 1 : 0;
        wooded[At(l)] += (k == G::ForestLike) ? 1 : 0;
    }
    for (std::size_t i = 0; i < b.kinds.size(); ++i) {
        const int l = coasts.label[i];
        // Ocean is fixed before the label check because it never carries a coast label, so the
        // later steps leave the sea alone.
        if (b.kinds[i] == G::Ocean)
            fixed[i] = true;
        if (l < 0)
            continue;
        G coast = G::Grass;
        if (recipe.coasts == CoastStyle::Forest)
            coast = G::ForestLike;
        else if (recipe.coasts == CoastStyle::ByClimate) {
            const double size = coasts.size[At(l)];
            // size is a double, so the shares are fractions. For example, a 10-block coast with 3
            // mountains has a cold share of 0.3, above 0.2, so the whole coast turns to forest.
            if ((cold[At(l)] + wooded[At(l)]) / size > 0.6 || cold[At(l)] / size > 0.2)
                coast = G::ForestLike;
        }
        // Every block on the stretch takes the chosen ground, whatever it was, and is fixed so
        // later steps keep it.
        b.kinds[i] = coast;
        fixed[i] = true;
    }
}

// a is the window's first kind, c the first kind that differs from it, and three is set when a
// third kind appears. The window is legal with at most two kinds that may border; a uniform window
// leaves c equal to a, which CanBorder accepts.
bool WindowLegal(const std::array<G, 4>& w, G& a, G& c, bool& three) {
    a = w[0];
    c = w[0];
    three = false;
    for (G k : w) {
        if (k == a)
            continue;
        if (c == a || k == c)
            c = k;
        else
            three = true;
    }
    return !three && CanBorder(a, c);
}

// One repair of an illegal 2x2 window: deserts give way first, then snow, then mountains, then the
// grass at a meeting of grass, forest and sea.
bool RepairWindow(GroundGrid& b, const std::array<int, 4>& cells, const std::vector<bool>& fixed) {
    std::array<G, 4> w;
    for (std::size_t k = 0; k < 4; ++k)
        w[k] = b.kinds[At(cells[k])];
    auto has = [&](auto pred) { return std::any_of(w.begin(), w.end(), pred); };
    auto turn = [&](G from, G to) {
        bool changed = false;
        for (std::size_t k = 0; k < 4; ++k) {
            if (w[k] == from && !fixed[At(cells[k])]) {
                b.kinds[At(cells[k])] = to;
                changed = true;
            }
        }
        return changed;
    };
    // Only the first rule that matches is applied. If all of its cells are fixed, the call reports
    // no change without trying the later rules.
    if (has([](G k) { return k == G::Desert; }) && has([](G k) { return k != G::Desert && k != G::Grass; }))
        return turn(G::Desert, G::Grass);
    if (has([](G k) { return k == G::Snow; }) && has([](G k) { return k != G::Snow && k != G::ForestLike; }))
        return turn(G::Snow, G::ForestLike);
    if (has([](G k) { return k == G::Mountain; }) &&
        has([](G k) { return k != G::Mountain && k != G::ForestLike; }))
        return turn(G::Mountain, G::ForestLike);
    // When none of the rules above matches, unfixed grass turns to forest; a window of grass,
    // forest and ocean ends here.
    return turn(G::Grass, G::ForestLike);
}

void SettleWindows(GroundGrid& b, const std::vector<bool>& fixed) {
    const GridShape shape = ShapeOf(b);
    // On a wrapped axis, windows also straddle the seam; otherwise they stop one cell short of the
    // far edge.
    const int wx = b.wrapX ? b.width : b.width - 1, wy = b.wrapY ? b.height : b.height - 1;
    // Passes repeat until one changes nothing, up to 64, so illegal windows can remain once the
    // cap is reached.
    for (int round = 0; round < 64; ++round) {
        bool changed = false;
        for (int y = 0; y < wy; ++y) {
            for (int x = 0; x < wx; ++x) {
                const std::array<int, 4> cells = {shape.IndexAt(x, y), shape.IndexAt(x + 1, y),
                                                  shape.IndexAt(x, y + 1), shape.IndexAt(x + 1, y + 1)};
                std::array<G, 4> w;
                for (std::size_t k = 0; k < 4; ++k)
                    w[k] = b.kinds[At(cells[k])];
                G a, c;
                bool three;
                if (WindowLegal(w, a, c, three))
                    continue;
                // RepairWindow is placed before the || so that it always runs, even after an
                // earlier window has already set changed.
                changed = RepairWindow(b, cells, fixed) || changed;
            }
        }
        if (!changed)
            break;
    }
}

} // namespace

// Coasts are settled first and their blocks fixed; then a forest ring is grown around mountains
// and snow, deserts are cleared back to grass, and finally the 2x2 windows are repaired.
void SettleBlocks(GroundGrid& b, const WorldRecipe& recipe) {
    const GridShape shape = ShapeOf(b);
    std::vector<bool> fixed(b.kinds.size(), false);
    SettleCoasts(b, recipe, fixed);

    // Grow the bands first, so that mountains, snow and deserts keep their size where they can.
    const GroundGrid sketch = b;
    // Reading the sketch rather than b means the new forest does not spread further, so the ring
    // is one block wide. Only grass and desert neighbours that are not fixed are converted.
    for (int i = 0; i < static_cast<int>(b.kinds.size()); ++i) {
        const G k = sketch.kinds[At(i)];
        if (k != G::Mountain && k != G::Snow)
            continue;
        int nb[8];
        const int n = shape.Neighbours(i, true, nb);
        for (int j = 0; j < n; ++j) {
            G& other = b.kinds[At(nb[j])];
            if (!fixed[At(nb[j])] && (other == G::Grass || other == G::Desert))
                other = G::ForestLike;
        }
    }
    const GroundGrid forested = b;
    for (int i = 0; i < static_cast<int>(b.kinds.size()); ++i) {
        if (forested.kinds[At(i)] != G::Desert)
            continue;
        int nb[8];
        const int n = shape.Neighbours(i, true, nb);
        for (int j = 0; j < n; ++j) {
            const int o = nb[j];
            // Forest beside a desert reverts to grass unless it borders mountain or snow in the
            // snapshot, which keeps the ring laid down by the previous loop.
            if (!fixed[At(o)] && forested.kinds[At(o)] == G::ForestLike &&
                !Touches(shape, forested, o, G::Mountain) && !Touches(shape, forested, o, G::Snow))
                b.kinds[At(o)] = G::Grass;
        }
    }
    SettleWindows(b, fixed);
}

// Open ground is land that is neither mountain nor next to one. Each call cuts at most one path
// per landmass, from its home part to the nearest other significant part.
bool OpenMountainPasses(GroundGrid& b) {
    const GridShape shape = ShapeOf(b);
    constexpr int kSignificant = 6; // blocks; smaller pockets are left to themselves
    auto land = [&](int i) { return b.kinds[At(i)] != G::Ocean; };
    // Blocks next to a mountain carry its edge pictures, most of which no unit can enter.
    auto open = [&](int i) {
        return land(i) && b.kinds[At(i)] != G::Mountain && !Touches(shape, b, i, G::Mountain);
    };
    const Regions masses = LabelRegions(shape, land, true);
    const Regions parts = LabelRegions(shape, open, true);
    bool changed = false;
    for (std::size_t mass = 0; mass < masses.size.size(); ++mass) {
        // The largest significant part of this landmass is the one the others are joined to.
        int home = -1, others = 0;
        for (std::size_t i = 0; i < b.kinds.size(); ++i) {
            const int p = parts.label[i];
            if (masses.label[i] != static_cast<int>(mass) || p < 0 || parts.size[At(p)] < kSignificant)
                continue;
            // Labels run from the largest part down, so the smallest label found is the largest
            // significant part in this landmass.
            if (home < 0 || p < home)
                home = p;
        }
        for (std::size_t i = 0; i < b.kinds.size(); ++i) {
            const int p = parts.label[i];
            if (masses.label[i] == static_cast<int>(mass) && p >= 0 && p != home &&
                parts.size[At(p)] >= kSignificant)
                ++others;
        }
        if (others == 0)
            continue;
        // Cheapest way out of the home part through blocked ground (0-1 breadth-first search).
        std::vector<int> cost(b.kinds.size(), 1 << 30), from(b.kinds.size(), -1);
        std::deque<int> queue;
        // Open cells cost 0 and go to the front of the deque, while blocked land costs 1 and goes
        // to the back, so cells come off the deque in order of cost. The search never enters ocean
        // and moves eight-way, as the landmass labelling does, so whatever it reaches lies in the
        // same landmass.
        for (std::size_t i = 0; i < b.kinds.size(); ++i) {
            if (parts.label[i] == home) {
                cost[i] = 0;
                queue.push_back(static_cast<int>(i));
            }
        }
        int reached = -1;
        while (!queue.empty() && reached < 0) {
            const int c = queue.front();
            queue.pop_front();
            const int p = parts.label[At(c)];
            if (p >= 0 && p != home && parts.size[At(p)] >= kSignificant) {
                reached = c;
                break;
            }
            int nb[8];
            const int n = shape.Neighbours(c, true, nb);
            for (int k = 0; k < n; ++k) {
                const int o = nb[k];
                if (!land(o))
                    continue;
                const int step = open(o) ? 0 : 1;
                if (cost[At(c)] + step < cost[At(o)]) {
                    cost[At(o)] = cost[At(c)] + step;
                    from[At(o)] = c;
                    if (step == 0)
                        queue.push_front(o);
                    else
                        queue.push_back(o);
                }
            }
        }
        // Walks back along from to a home cell, whose from is -1. Each cell on the path, and any
        // mountain next to it, becomes forest, so the path cells no longer border a mountain. If
        // nothing was reached, reached is -1 and the loop does not run.
        for (int c = reached; c >= 0; c = from[At(c)]) {
            int nb[8];
            const int n = shape.Neighbours(c, true, nb);
            for (int k = 0; k < n; ++k)
                if (b.kinds[At(nb[k])] == G::Mountain)
                    b.kinds[At(nb[k])] = G::ForestLike;
            if (b.kinds[At(c)] == G::Mountain)
                b.kinds[At(c)] = G::ForestLike;
            changed = true;
        }
    }
    // PlanWorld calls this repeatedly while it returns true, because one call joins only one other
    // part per landmass.
    return changed;
}

// Each block becomes 2x2 cells; for example, block (3, 1) fills cells x 6 to 7, y 2 to 3.
GroundGrid CellsFromBlocks(const GroundGrid& blocks) {
    GroundGrid cells(blocks.width * 2, blocks.height * 2, blocks.wrapX, blocks.wrapY, G::Grass);
    for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x)
            cells.Set(x, y, blocks.At(x / 2, y / 2));
    return cells;
}

void RoughenBoundaries(GroundGrid& cells, MapRandom& random, int passes) {
    static constexpr int kSide[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Counts the orthogonal neighbours of the given kind; positions beyond a non-wrapping edge
    // count as none.
    auto sameSides = [&](int x, int y, G kind) {
        int n = 0;
        for (auto [dx, dy] : kSide) {
            int nx = x + dx, ny = y + dy;
            n += cells.Locate(nx, ny) && cells.At(nx, ny) == kind ? 1 : 0;
        }
        return n;
    };
    // The changed cell and its neighbours must stay drawable and keep a neighbour of their own kind.
    auto settled = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (!cells.Locate(nx, ny))
                    continue;
                if (!CellDrawable(cells, nx, ny) || sameSides(nx, ny, cells.At(nx, ny)) == 0)
                    return false;
            }
        }
        return true;
    };
    std::vector<int> order(cells.kinds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (int pass = 0; pass < passes; ++pass) {
        // The visiting order is reshuffled each pass by swapping from the back, using
        // random.Below.
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
        for (int index : order) {
            const int x = index % cells.width, y = index / cells.width;
            const G own = cells.At(x, y);
            G options[4];
            int count = 0;
            for (auto [dx, dy] : kSide) {
                int nx = x + dx, ny = y + dy;
                if (cells.Locate(nx, ny) && cells.At(nx, ny) != own)
                    options[count++] = cells.At(nx, ny);
            }
            // Cells with no differing side are skipped, as are cells where Below(2) yields 0.
            if (count == 0 || random.Below(2) == 0)
                continue;
            const G next = options[random.Below(count)];
            // Mountains only ever shrink here, so passes stay open.
            if (next == G::Mountain || sameSides(x, y, next) < 2)
                continue;
            cells.Set(x, y, next);
            // The change is undone if any cell in the 3x3 block fails the checks.
            if (!settled(x, y))
                cells.Set(x, y, own);
        }
    }
}

// Order matters here: blocks are settled, passes are opened up to 24 times, the blocks are doubled
// into cells, and only then are the outlines frayed.
GroundGrid PlanWorld(const WorldRecipe& recipe) {
    GroundGrid blocks = SketchBlocks(recipe);
    SettleBlocks(blocks, recipe);
    // The loop body is empty; the condition itself does the work, stopping after a round that
    // opens no pass.
    for (int round = 0; round < 24 && OpenMountainPasses(blocks); ++round) {
    }
    GroundGrid cells = CellsFromBlocks(blocks);
    // The random source is seeded from the recipe as seed * 31 + 5, so seed 2 gives 67.
    MapRandom random(recipe.seed * 31 + 5);
    RoughenBoundaries(cells, random, 2);
    return cells;
}

} // namespace assetgen::maps
