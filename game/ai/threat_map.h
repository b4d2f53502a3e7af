// The threat map: for every cell, the summed attack of the enemy units that could strike it by their
// next turn. Forts, garrisons, workers' errands and peace offers follow it.
#pragma once

#include "game/model/corvane95_doc.h"

#include <vector>

namespace corvane {

class ThreatMap {
public:
    // Empty: every cell is safe (for a level that does not look).
    ThreatMap() = default;
    // The enemies of the player that the player can see; with breakTreaties a treaty partner it could
    // afford to break with counts too.
    ThreatMap(const CCorvane95Doc& doc, int player, bool breakTreaties);

    int At(int x, int y) const {
        return cells_.empty() ? 0 : cells_[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    int width_ = 0;
    std::vector<int> cells_;
};

} // namespace corvane
