// Attacking: treaties broken and wars declared on the way, who may attack what, conquest of bases,
// cities and mines, the Nuclear, spying, hidden Porcupines, the fight and its aftermath; attack mode.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

// The price of breaking a peace treaty by the cities both sides hold; 0 means a rebellion instead.
int TreatyBreakPrice(const CCorvane95Doc& doc, int player, int target);

// The local player's unit attacks a target object; true when the attacker may move into its cell.
bool Attack(PlaySession& ctx, Unit& attacker, GameObject& target);

// Attack mode ("Angriff"): the selected unit becomes the attack source; again leaves the mode.
bool ToggleAttackMode(PlaySession& ctx);
// Enter in attack mode on a cell: attacks what stands there (offering the next unit of the same type
// while the cell holds), or blows up a road or farm.
bool AttackCell(PlaySession& ctx, int x, int y);

// Objects a Nuclear strike destroys: every other object within |dx| + |dy| <= 4 of the target cell.
struct NukedObject {
    std::uint16_t id;
    int owner;
    int type;
    ObjectKind kind;
    std::string name; // a city's name
};
std::vector<NukedObject> ApplyNuclearStrike(CCorvane95Doc& doc, std::uint16_t nuclearId, int x, int y);

} // namespace corvane
