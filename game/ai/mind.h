// The computer player's mind for one turn: what sets the levels apart, and the steps of a turn. Private
// to game/ai: computer_player.cpp runs it; mind_economy.cpp (the base, cities, mines, buying) and
// mind_army.cpp (moves, fights, peace) hold its halves.
#pragma once

#include "game/ai/ai_level.h"
#include "game/ai/flow_field.h"
#include "game/ai/threat_map.h"
#include "game/ai/turn_actor.h"
#include "game/ai/world_view.h"
#include "game/play/play_session.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::ai_mind {

// What sets the levels apart. The lower levels see less and plan shorter; nothing lets a level break a
// rule.
struct Traits {
    bool threats;       // draws the threat map: forts, garrisons and peace follow it
    bool routes;        // walks searched routes (otherwise straight at the target)
    bool weighsFights;  // reckons a fight's expected losses before it (otherwise compares strengths)
    bool gathers;       // holds its army back until it is strong enough to strike
    bool breakTreaties; // a treaty it can afford to break does not protect an enemy
    int planHorizon;    // turns a city is reckoned ahead (0: no plan, the highest rate that pays)
    int planTail;       // turns the grown city counts for after that
    int garrison;       // defenders kept on the base
    int baseSampleStep; // cells between the base sites looked at (0: a few at random)
    int settleRange;    // how far a settler walks for a city site
    int maxSettlers;
    int maxDozers;
    int firstArmyTurn; // before this turn money goes to growth only
    int strikeSize;    // units gathered before the army strikes
    int routeBudget;   // route searches per turn
    int researchMoney; // research is bought above this much money (0: never)
    int maxArmy;       // fighting units it stops buying at
};

const Traits& TraitsOf(AiLevel level);

// Units that fight (not the workers, transports, flags and Porcupines), and the workers.
bool CanFight(int type);
bool IsWorker(int type);

class Mind {
public:
    Mind(PlaySession& ctx, const Traits& traits, std::uint32_t seed, std::vector<std::string>* log)
        : ctx_(ctx), doc_(ctx.doc), t_(traits), act_(ctx, log), random_(seed), player_(ctx.Player()),
          cells_(ctx.doc) {}

    void Play();
    const TurnActor& Actor() const { return act_; }

private:
    PlayerRecord& Me() const { return ctx_.Me(); }
    int Spendable(int keep) const { return Me().Money() - kMoneyReserve - keep; }
    bool Affords(int price, int keep = 0) const { return price <= Spendable(keep); }

    bool FoundBase();
    void ManageCities(const WorldView& view);
    void ManageMines(const WorldView& view);
    void BuyUnits();
    void MoveUnits();
    void OfferPeace(const WorldView& view);

    std::vector<std::uint16_t> Garrison(const WorldView& view) const;
    int GarrisonTarget(const WorldView& view) const;
    // What an army unit is bought for: taking structures, striking from afar, or fighting.
    enum class Role { Infantry, Ranged, Any };
    int BestBuyable(Role role, int budget) const;
    bool Buy(int type);

    // Unit moves.
    void MoveWorker(Unit& unit, const WorldView& view);
    bool MoveSettler(Unit& unit, const WorldView& view);
    void MoveArmy(Unit& unit, const WorldView& view);
    bool StrikeFrom(Unit& unit);
    void FollowMarch(std::uint16_t id);
    double AttackValue(const Unit& unit, const GameObject& target) const;
    // Walks toward a cell until it is at most `within` cells away (0: onto it); true when the unit moved.
    bool WalkToward(std::uint16_t id, int x, int y, int within);
    bool StepOk(const Unit& unit, int x, int y) const;
    int ChooseTarget(const WorldView& view) const;

    PlaySession& ctx_;
    CCorvane95Doc& doc_;
    const Traits& t_;
    TurnActor act_;
    SeededRandom random_;
    const int player_;
    const SourceCells cells_;
    ThreatMap threats_;
    Enemies enemies_{}; // whom we may fight this turn
    bool Enemy(int owner) const { return owner < kPlayerSlots && enemies_[static_cast<std::size_t>(owner)]; }
    int routesLeft_ = 0;
    std::set<std::pair<int, int>> claimed_; // cells a unit of ours heads for this turn
    int target_ = -1;                       // the player the army goes for
    bool homeInDanger_ = false;
    FlowField march_; // toward the base of the player the army goes for
    int armySize_ = 0;
};
} // namespace corvane::ai_mind
