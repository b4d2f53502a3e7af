// The map editor's brush: the paint tool and brush size the editor has chosen, and painting with them.
// Painting draws from a random source of its own, so a painted map never disturbs a game's fortunes.
#pragma once

#include "base/random_source.h"
#include "game/model/corvane95_map.h"

#include <cstdint>
#include <optional>

namespace corvane {

enum class PaintTool : std::int32_t {
    Grass = 1,
    Forest = 2,
    Mountain = 3,
    Road = 4,
    Ocean = 5,
    Desert = 6,
    Snow = 7,
    CitySite = 10,
    Resource = 11,
    Bones = 14,
    Farm = 15,
    Wreck = 17,
};

class MapPainter {
public:
    MapPainter(CCorvane95Map& map, RandomSource& random);

    PaintTool tool = PaintTool::Forest;
    std::int32_t brushSize = 1;

    // Paints the brush's square from the cell towards the south-east, then fits the edges around it.
    void PaintAt(int x, int y);
    // The edge tile a cell takes from a different ground beside it, for the current tool; on a wrapping
    // map the ground across the seam counts as beside it.
    void FitEdge(int x, int y);

private:
    void FitBorder(int x0, int y0, int x1, int y1);
    bool Inside(int x, int y) const;
    std::optional<MapCell> Wrapped(int x, int y) const;

    CCorvane95Map& map_;
    RandomSource& random_;
};

} // namespace corvane
