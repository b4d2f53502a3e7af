// The base and buying as checks and changes of the game: founding the base, buying units and flags,
// the radar, selling a unit and taking back a step. The play session asks and tells; the server runs
// the same checks on what a client sends.
#pragma once

#include "game/rules/rule_support.h"

namespace corvane {

inline constexpr int kRadarPrice = 150;

// Whether a base may stand on this cell: not on the refused terrains, nine cells from every object.
Verdict CheckBasePlace(const CCorvane95Doc& doc, int x, int y);
// The player has neither the mark nor a base yet, and the cell takes one.
Verdict CheckEstablishBase(const CCorvane95Doc& doc, int player, int x, int y);
// The new objects of these purchases take the next free id with id 0, the given one otherwise (the
// server takes over a client's ids).
Unit& ApplyEstablishBase(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id = 0);

// Whether the player may buy a unit of this type on this cell: an own base, an own city with an arms
// factory, or an own city that discovered the type; the type within the game's limit and the player's
// technology (or discovered there); then the money.
Verdict CheckBuyUnit(const CCorvane95Doc& doc, int player, int type, int x, int y);
Unit& ApplyBuyUnit(CCorvane95Doc& doc, int player, int type, int x, int y, std::uint16_t id = 0);

// A flag of the player's own bulldozer on a cell without a flag.
Verdict CheckPostFlag(const CCorvane95Doc& doc, int player, const Unit* dozer, int x, int y);
Unit& ApplyPostFlag(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id = 0);

Verdict CheckBuyRadar(const CCorvane95Doc& doc, int player);
void ApplyBuyRadar(CCorvane95Doc& doc, int player);

int SellPrice(const Unit& unit);
Verdict CheckSellUnit(const CCorvane95Doc& doc, int player, const GameObject* unit);
// Pays the player the unit's price, unloads its passengers and removes it; returns the price.
int ApplySellUnit(CCorvane95Doc& doc, int player, Unit& unit);

// Taking back a step: the player's own unit, still with moves left.
Verdict CheckUndoMove(const CCorvane95Doc& doc, int player, std::uint16_t unitId);
// Puts the unit (and everything it carries) back where it stood, with the moves it had.
void ApplyUndoMove(CCorvane95Doc& doc, Unit& unit, std::uint8_t x, std::uint8_t y, std::uint8_t moves,
                   std::uint16_t carrier);

} // namespace corvane
