// Roads and farms as the person builds and blows them up.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/road_rules.h"

namespace corvane {

// "Straße bauen" with the selected bulldozer at the cursor: $2.
bool BuildRoad(PlaySession& ctx);

// In attack mode on a farm, road, path or bridge within the attacker's reach: asks, then clears it.
bool BlowUp(PlaySession& ctx, const Unit& attacker, int x, int y);

} // namespace corvane
