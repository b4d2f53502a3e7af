// Mines and trucks as the person works them: the mine factory, loading, unloading and assigning a truck,
// and selling ore in a city.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/mine_rules.h"

namespace corvane {

bool BuyMineFactory(PlaySession& ctx, Mine& mine);

bool LoadTruck(PlaySession& ctx, Mine& mine, Unit& truck);
bool UnloadTruck(PlaySession& ctx, Mine& mine, Unit& truck);
// The truck leaves the battlefield; the mine's output is sold every turn from now on.
bool AssignTruck(PlaySession& ctx, Mine& mine, Unit& truck);

// A loaded truck entering an own city sells its cargo; returns the dollars earned.
int SellOre(PlaySession& ctx, Unit& truck);

} // namespace corvane
