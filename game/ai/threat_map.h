// The threat map: for every cell, the summed attack of the enemy units that could strike it by their
// next turn. Forts, garrisons, workers' errands and peace offers follow it.
#pragma once

#include "game/ai/world_view.h"
#include "game/model/corvane95_doc.h"

#include <vector>

namespace corvane {

class ThreatMap {
public:
    // Empty: every cell is safe (for a level that does not look).
    ThreatMap() = default;
    // The units of the player's enemies that the player can see.
    ThreatMap(const CCorvane95Doc& doc, int player, const Enemies& enemies);

    int At(int x, int y) const {
        return cells_.empty() ? 0 : cells_[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    int width_ = 0;
    std::vector<int> cells_;
};

} // namespace corvane
