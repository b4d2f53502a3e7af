// Sending object records to the server from a play session.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// Apply the mask, then send the record while the connection allows it: cities and units from state 2
// (logged in) on, mines only in state 3. A wrong kind shows "Not City!!", "Not Resource!!" or
// "Not Unit!!" and changes and sends nothing.
void SendCity(PlaySession& ctx, GameObject& city, const GameObject* source = nullptr, unsigned mask = 0);
void SendMine(PlaySession& ctx, GameObject& mine, const GameObject* source = nullptr, unsigned mask = 0);
void SendUnit(PlaySession& ctx, GameObject& unit, const GameObject* source = nullptr, unsigned mask = 0);
// The matching one of the three by the object's kind, mask 0.
void SendObject(PlaySession& ctx, GameObject& object);

// After a resumed game: every object of the local player is sent again, then 61375 is shown.
void ResendAllObjects(PlaySession& ctx);

} // namespace corvane
