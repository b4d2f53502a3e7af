// Mines and trucks: the mine factory, loading, unloading and assigning trucks, selling ore in a city,
// and a mine's production at the turn start.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Cargo kinds, as a truck's cargo byte holds them in its high nibble.
enum CargoKind : int { kCargoNone = 0, kCargoIron = 1, kCargoWood = 2, kCargoOil = 3, kCargoGold = 4 };

int MineCargoKind(int mineType);
// Dollars for one unit of cargo: 5 iron, 10 wood or oil, 15 gold.
int CargoWorth(int kind);
// String-table id of the cargo's name ("Eisen", "Holz", "Öl", "Gold").
int CargoNameId(int kind);
int TruckCargoKind(const Unit& truck);
int TruckQuantity(const Unit& truck);

int MineFactoryPrice(int mineType);
bool BuyMineFactory(PlaySession& ctx, Mine& mine);

// A truck of the player with men left, standing on the player's mine.
Verdict CheckTruckAtMine(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck);
bool LoadTruck(PlaySession& ctx, Mine& mine, Unit& truck);
bool UnloadTruck(PlaySession& ctx, Mine& mine, Unit& truck);
// The truck leaves the battlefield; the mine's output is sold every turn from now on.
bool AssignTruck(PlaySession& ctx, Mine& mine, Unit& truck);

// A loaded truck entering an own city sells its cargo; returns the dollars earned.
int SellOre(PlaySession& ctx, Unit& truck);

// One turn of a mine: an assigned truck sells up to 9 units (the dollars are returned), otherwise the
// stock grows by 1, or 2 with a factory.
int RunMineProduction(Mine& mine);

} // namespace corvane
