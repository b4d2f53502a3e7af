// The base and buying: founding or visiting the base, buying units and flags, the radar, selling,
// staying, holding and undoing a step. Each action checks, asks, applies and reports; the checks and
// the state changes are separate functions so the server can run the same ones.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Command "Basis" (key B): founds the base at the cursor, or shows the next own base.
bool EstablishBase(PlaySession& ctx);
Verdict CheckBasePlace(const CCorvane95Doc& doc, int x, int y);
Unit& ApplyEstablishBase(CCorvane95Doc& doc, int player, int x, int y);

// Whether the player may buy a unit of this type on this cell: an own base, an own city with an arms
// factory, or an own city that discovered the type; the type within the game's limit and the player's
// technology (or discovered there). Money is checked separately.
Verdict CheckBuyUnit(const CCorvane95Doc& doc, int player, int type, int x, int y);
Unit* BuyUnit(PlaySession& ctx, int type, int x, int y);

// "Flagge postieren" with the selected bulldozer, at the cursor.
Unit* PostFlag(PlaySession& ctx);

// The radar of the base window ("BUYRADAR", whose reply must be "OK").
bool BuyRadar(PlaySession& ctx);

int SellPrice(const Unit& unit);
Verdict CheckSellUnit(const CCorvane95Doc& doc, int player, const GameObject* unit);
bool SellUnit(PlaySession& ctx, Unit& unit);
void ApplySellUnit(CCorvane95Doc& doc, Unit& unit); // unloads its passengers and removes it

// "Hier bleiben": no more moves this turn.
void Stay(PlaySession& ctx, Unit& unit);
// Keeps the unit's position for this turn (toggles unitFlags bit 0x01).
void Hold(PlaySession& ctx, Unit& unit);
// "Rückgängig": takes back the last step of a unit that still has moves.
bool Undo(PlaySession& ctx);

} // namespace corvane
