// Drawing the threat map.
#include "game/ai/threat_map.h"

#include "game/ai/world_view.h"
#include "game/model/unit_types.h"
#include "game/rules/occupancy.h"

#include <algorithm>

namespace corvane {

// cells_ is width times height ints in row-major order, and it stays zero wherever no visible
// enemy unit can reach.
ThreatMap::ThreatMap(const CCorvane95Doc& doc, int player, const Enemies& enemies) : width_(doc.width) {
    cells_.assign(static_cast<std::size_t>(doc.width) * doc.height, 0);
    for (const GameObject& o : doc.objects) {
        // Skipped: the player's own objects, non-units, owners beyond the player slots, players
        // who are not enemies, and units the player cannot see.
        if (o.owner == player || o.Kind() != ObjectKind::Unit || o.owner >= kPlayerSlots ||
            !enemies[o.owner] || !IsVisibleTo(doc, o, player))
            continue;
        // A unit counts with the greater of its ground and air attack, so a unit with neither adds
        // nothing.
        const int attack = std::max(AttackStrength(o), AirAttackStrength(o));
        if (attack == 0)
            continue;
        // The attack is added to every cell of the square of side 2r+1 around the unit; for
        // example, r=2 at (5,5) covers x 3..7 and y 3..7.
        const int r = StrikeRadius(o.type);
        for (int dy = -r; dy <= r; ++dy) {
            int y = o.y + dy;
            // On a wrapping axis, a cell past one edge lands on the opposite side; on a
            // non-wrapping axis it is dropped.
            if (doc.wrapNorthSouth)
                y = (y + doc.height) % doc.height;
            if (y < 0 || y >= doc.height)
                continue;
            int* row = cells_.data() + static_cast<std::size_t>(y) * doc.width;
            for (int dx = -r; dx <= r; ++dx) {
                int x = o.x + dx;
                if (doc.wrapEastWest)
                    x = (x + doc.width) % doc.width;
                if (x >= 0 && x < doc.width)
                    row[x] += attack;
            }
        }
    }
}

} // namespace corvane
