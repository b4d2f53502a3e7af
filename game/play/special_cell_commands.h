// A unit entering a city site, a resource source or a wreck during play: the founding or the find,
// its sound and tip, and the command for the server.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/special_cells.h"

namespace corvane {

// Called after every move onto a cell.
void EnterSpecialCell(PlaySession& ctx, Unit& unit);

City* EstablishCity(PlaySession& ctx, int x, int y);
Mine* EstablishMine(PlaySession& ctx, int x, int y);
void ExploreWreck(PlaySession& ctx, int x, int y);

} // namespace corvane
