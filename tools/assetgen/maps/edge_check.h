// Whether every boundary of a painted battlefield carries the edge picture the editor fits, judged across
// wrapped edges too; and the fitting of the cells along a wrapped edge, which the editor cannot see across.
#pragma once

#include "game/editor/map_painter.h"
#include "game/model/corvane95_map.h"

#include <vector>

namespace assetgen::maps {

using corvane::GroundKind;
using corvane::TileCode;

// The ground a cell stands on, looking through a road or bridge to what it was built on.
GroundKind UnderlyingGround(TileCode tile);
// A tile without an edge picture: a plain ground tile, or a site, resource, farm, bones or wreck.
bool IsPlainTile(TileCode tile);
// The painting tool whose edge fitting draws `lower` bordering `higher`.
corvane::PaintTool EdgeTool(GroundKind lower, GroundKind higher);

struct UnfittedCell {
    int x = 0;
    int y = 0;
    const char* reason = "";
};
// Roads, paths and bridges are judged as their own pieces and are not listed.
std::vector<UnfittedCell> FindUnfittedCells(const corvane::CCorvane95Map& map);

// Re-fits the cells on the wrapped edges of a map with the editor's edge fitting, showing them their
// neighbours on the far side.
void FitAcrossWrap(corvane::CCorvane95Map& map);

} // namespace assetgen::maps
