// Painting a ground plan cell by cell with PaintAt.
#include "terrain_painter.h"
#include "game/editor/map_painter.h"

#include "edge_check.h"

#include <initializer_list>
#include <stdexcept>

namespace assetgen::maps {

// Throws std::logic_error when the plan and the map differ in width or height; otherwise runs five
// painting passes over the whole plan, one per tool.
void PaintGroundPlan(corvane::CCorvane95Map& map, corvane::RandomSource& random, const GroundGrid& plan) {
    using G = GroundKind;
    using corvane::PaintTool;
    if (plan.width != map.width || plan.height != map.height)
        throw std::logic_error("ground plan and map differ in size");
    // Each pass builds a fresh MapPainter on the shared random source and paints every cell whose
    // planned ground is in the pass's list, row by row.
    auto pass = [&](PaintTool tool, std::initializer_list<G> kinds) {
        corvane::MapPainter painter(map, random);
        painter.tool = tool;
        for (int y = 0; y < plan.height; ++y) {
            for (int x = 0; x < plan.width; ++x) {
                for (G k : kinds)
                    if (plan.At(x, y) == k)
                        painter.PaintAt(x, y);
            }
        }
    };
    // The new map is all grass already.
    pass(PaintTool::Forest, {G::ForestLike, G::Mountain, G::Snow});
    // Mountain and snow cells were already painted forest by the first pass, so these two passes
    // paint them onto forest.
    pass(PaintTool::Mountain, {G::Mountain});
    pass(PaintTool::Snow, {G::Snow});
    pass(PaintTool::Desert, {G::Desert});
    pass(PaintTool::Ocean, {G::Ocean});
    // Runs only after every pass has painted.
    FitAcrossWrap(map);
}

} // namespace assetgen::maps
