// What the rules ask the presentation to show besides messages: the dialogs they open and the values
// the attack dialog presents. Plain data, so the rules stay free of any window code.
#pragma once

#include "game/rules/combat_report.h"

#include <cstdint>

namespace corvane {

enum class DialogKind : std::uint8_t {
    Base,     // the base window, after the base was founded (objectId: the base)
    CityView, // a city window opened for looking only (a Commando spies; objectId: the city)
    BaseView, // the base window opened for looking only (a Commando spies; objectId: the base)
    Mine,     // the mine window with a truck (objectId: the mine, otherId: the truck)
    NewUnit,  // research finished: the new unit (objectId: the unit, otherId: the city, unitType)
    Dead,     // a player was wiped out: "Dead.pic" (unitType: the player's slot)
    Victory,  // the game is won: "Fin.pic" with the music "Victory.mds" (unitType: the winner's slot)
};

struct DialogRequest {
    DialogKind kind;
    std::uint16_t objectId = 0;
    std::uint16_t otherId = 0;
    int unitType = 0;
};

} // namespace corvane
