// The base and buying as the person does them: founding or visiting the base, buying units and flags,
// the radar, selling, staying, holding and taking back a step.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/base_rules.h"

namespace corvane {

// Command "Basis" (key B): founds the base at the cursor, or shows the next own base.
bool EstablishBase(PlaySession& ctx);

Unit* BuyUnit(PlaySession& ctx, int type, int x, int y);

// "Flagge postieren" with the selected bulldozer, at the cursor.
Unit* PostFlag(PlaySession& ctx);

// The radar of the base window ("BUYRADAR", whose reply must be "OK").
bool BuyRadar(PlaySession& ctx);

bool SellUnit(PlaySession& ctx, Unit& unit);

// "Hier bleiben": no more moves this turn.
void Stay(PlaySession& ctx, Unit& unit);
// Keeps the unit's position for this turn (toggles unitFlags bit 0x01).
void Hold(PlaySession& ctx, Unit& unit);
// "Rückgängig": takes back the last step of a unit that still has moves.
bool Undo(PlaySession& ctx);

} // namespace corvane
