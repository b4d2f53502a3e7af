// Mines and trucks as checks and changes of the game: the mine factory, loading, unloading and
// assigning trucks, selling ore in a city, and a mine's production at the turn start.
#pragma once

#include "game/rules/rule_support.h"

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
// The player's own mine without a factory, and the money.
Verdict CheckBuyMineFactory(const CCorvane95Doc& doc, int player, const GameObject* mine);
void ApplyBuyMineFactory(CCorvane95Doc& doc, int player, Mine& mine);

// A truck of the player with men left, standing on the player's mine.
Verdict CheckTruckAtMine(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck);
// The mine has output, the truck carries nothing else and has room.
Verdict CheckLoadTruck(const CCorvane95Doc& doc, int player, const GameObject* mine, const GameObject* truck);
void ApplyLoadTruck(Mine& mine, Unit& truck);
// The truck carries the mine's kind of cargo.
Verdict CheckUnloadTruck(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck);
void ApplyUnloadTruck(Mine& mine, Unit& truck);
// An empty truck at a mine that has no truck assigned yet.
Verdict CheckAssignTruck(const CCorvane95Doc& doc, int player, const GameObject* mine,
                         const GameObject* truck);
// The truck leaves the battlefield (it is removed); the mine's output is sold every turn from now on.
void ApplyAssignTruck(CCorvane95Doc& doc, Mine& mine, Unit& truck);

// A truck of the player carrying cargo, standing in a city of the player.
Verdict CheckSellOre(const CCorvane95Doc& doc, int player, const GameObject* truck);
int OrePrice(const Unit& truck);
// Empties the truck and pays the player; returns the dollars earned.
int ApplySellOre(CCorvane95Doc& doc, int player, Unit& truck);

// One turn of a mine: an assigned truck sells up to 9 units (the dollars are returned), otherwise the
// stock grows by 1, or 2 with a factory.
int RunMineProduction(Mine& mine);

} // namespace corvane
