// A player's turn economy as a change of the game: every own city's turn step, ghost towns leaving,
// mines producing, moves back, the money of the turns passed, and the university research delivered.
// The client runs it at the player's turn start and the server on its copy of the game, with the same
// results; telling the player (the city report, messages, records) is the caller's.
#pragma once

#include "game/rules/city_economy.h"
#include "game/rules/city_rules.h"
#include "game/rules/rule_support.h"

#include <cstdint>
#include <vector>

namespace corvane {

// Turns since the player's last turn start: turnNumber minus record byte 61, 0 when that is not below.
int TurnsSinceLastStart(const CCorvane95Doc& doc, int player);
// Whether the player's turn start runs the economy: a turn after the first, a player neither dead nor
// automated, who has not started this turn yet.
bool TurnEconomyDue(const CCorvane95Doc& doc, int player);

// A city of fewer than 900 inhabitants after its step is a ghost town and leaves the battlefield.
bool IsGhostTown(const EconomyStep& step);
// What the cities give a living player at least: 5 with his base standing, 25 before it.
int CitySumAfterFloor(const PlayerRecord& player, int cityIncome);

// Hears of the economy as it goes, in the order the cities are met.
class TurnEconomyListener {
public:
    virtual ~TurnEconomyListener() = default;
    // Every object of the list passes once while the cities are stepped (the client counts progress).
    virtual void ObjectPassed() {}
    // An own city right after its step; a ghost town is still on the battlefield here.
    virtual void CityStepped(City& /*city*/, const EconomyStep& /*step*/, int /*oldFood*/) {}
};

struct TurnEconomy {
    int cityIncome = 0; // what the cities earned
    int citySum = 0;    // after the floor of a living player
    int mineSum = 0;
    int total = 0; // turns × (mine sum + city sum): what the player is paid
    int starvingCities = 0;
};
// The cities (once), ghost towns removed, the mines (assigned trucks sell once, the others produce for
// every turn passed), the moves back, and the sums. The money is not paid yet: the research comes first.
TurnEconomy ApplyTurnEconomy(CCorvane95Doc& doc, int player, int turns,
                             TurnEconomyListener* listener = nullptr);

// One university's research at the turn start.
struct ResearchDelivery {
    City* city = nullptr;
    int type = 0;
    bool delivered = false; // beyond the game's limit nothing comes, the city is only sent again
    int firstCategory = -1; // the category whose technology rose with the first unit, -1 for none
    std::uint16_t firstId = 0;
    int secondType = 0; // the second unit's type, 0 when none came
    int secondCategory = -1;
    int secondId = -1;
};
// Every own city with a university working: the flag cleared, the discovered unit created at the city
// (two of them when the city doubles), the technology raised. In the order of the list.
std::vector<ResearchDelivery> ApplyResearchCompletion(CCorvane95Doc& doc, int player);

} // namespace corvane
