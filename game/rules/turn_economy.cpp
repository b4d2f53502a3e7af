// The turn economy and the delivery of research.
#include "game/rules/turn_economy.h"

#include "game/model/unit_types.h"
#include "game/rules/mine_rules.h"
#include "game/rules/turn_rules.h"

#include <algorithm>

namespace corvane {
namespace {

// A city whose population after its step is below 90 counts as a ghost town: 89 is a ghost town,
// 90 stays.
constexpr int kGhostPopulation = 90; // 900 inhabitants

} // namespace

// If turnNumber is 10 and the last start was 7, the result is 3. A last start of 10 or later gives
// 0, so the result is never negative.
int TurnsSinceLastStart(const CCorvane95Doc& doc, int player) {
    const auto& p = doc.PlayerAt(player);
    return p.LastTurn() < doc.turnNumber ? doc.turnNumber - p.LastTurn() : 0;
}

// Either status bit alone blocks the economy. Turn number 0 blocks it too, and so does a player
// whose last start is not below the current turn.
bool TurnEconomyDue(const CCorvane95Doc& doc, int player) {
    return doc.turnNumber != 0 && TurnsSinceLastStart(doc, player) > 0 &&
           !(doc.PlayerAt(player).Status() & (kStatusDeadA | kStatusAutomated));
}

bool IsGhostTown(const EconomyStep& step) {
    return step.population < kGhostPopulation;
}

// A dead player keeps cityIncome unchanged, even when it is negative. A living player with a base
// gets at least 5 (income 3 becomes 5, income 40 stays 40), and a living player without one gets
// 25.
int CitySumAfterFloor(const PlayerRecord& player, int cityIncome) {
    if (player.IsDead())
        return cityIncome;
    return player.HasBase() ? std::max(cityIncome, 5) : 25;
}

TurnEconomy ApplyTurnEconomy(CCorvane95Doc& doc, int player, int turns, TurnEconomyListener* listener) {
    TurnEconomy result;
    // The ghost towns are collected here and removed only after the loop, so the loop over
    // doc.objects never removes anything while it walks.
    std::vector<City*> ghosts;
    for (auto& o : doc.objects) {
        // The listener hears of every object in the list, whoever owns it and whatever it is,
        // before the filter below.
        if (listener)
            listener->ObjectPassed();
        if (o.owner != player || o.Kind() != ObjectKind::City || !IsCityType(o.type))
            continue;
        auto& city = static_cast<City&>(o);
        // The food is read as a signed byte, so a stored 255 reads as -1. The listener gets this
        // value from before the step.
        const int oldFood = static_cast<std::int8_t>(city.food);
        const EconomyStep step = RunCityEconomy(city, doc);
        result.cityIncome += step.income;
        if (step.food < 0)
            ++result.starvingCities;
        if (IsGhostTown(step))
            ghosts.push_back(&city);
        if (listener)
            listener->CityStepped(city, step, oldFood);
    }
    // A ghost town leaves the battlefield once every city has had its step.
    for (City* city : ghosts)
        doc.RemoveObject(city);

    for (auto& o : doc.objects) {
        if (o.owner != player || o.Kind() != ObjectKind::Mine)
            continue;
        auto& mine = static_cast<Mine&>(o);
        // A mine whose truck sells its output sells once; the others stock up for every turn passed.
        if (mine.mineFlags & kMineTruckAssigned) {
            // Only truck-assigned mines add to mineSum, once each; the total below multiplies by
            // turns. With 3 turns, a mine that earns 4 adds 4 here and 12 to the total.
            result.mineSum += RunMineProduction(mine);
        } else {
            // These mines run once per turn passed and their return is dropped. When turns is 0 or
            // less, they do not run.
            for (int i = 0; i < turns; ++i)
                RunMineProduction(mine);
        }
    }
    // Moves are restored only after every city and mine has run.
    RestoreMoves(doc, player);

    result.citySum = CitySumAfterFloor(doc.PlayerAt(player), result.cityIncome);
    // With 2 turns, mineSum 4 and citySum 5, the total is 18. A negative turn count gives 0.
    result.total = std::max(turns, 0) * (result.mineSum + result.citySum);
    return result;
}

std::vector<ResearchDelivery> ApplyResearchCompletion(CCorvane95Doc& doc, int player) {
    // The cities are gathered first, so the walk over doc.objects is finished before the loop
    // below creates units.
    std::vector<City*> cities;
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::City && o.owner == player &&
            (static_cast<City&>(o).cityFlags & kCityUniversity))
            cities.push_back(static_cast<City*>(&o));
    std::vector<ResearchDelivery> deliveries;
    for (City* city : cities) {
        ResearchDelivery d;
        d.city = city;
        // The university flag is cleared before the range check, so a city whose research is out
        // of range also loses it and gives an undelivered entry.
        city->cityFlags &= static_cast<std::uint8_t>(~kCityUniversity);
        const int t = city->research;
        d.type = t;
        const Category c = CategoryOf(t);
        // A type below kTypeFlag, or above its category's limit, creates no unit and leaves
        // delivered false.
        if (t < kTypeFlag || t > CategoryLimit(doc, c)) {
            deliveries.push_back(d);
            continue;
        }
        auto& me = doc.PlayerAt(player);
        d.delivered = true;
        city->cityFlags |= kCityTechnology;
        const Unit& first = CreateUnit(doc, player, t, city->x, city->y);
        d.firstId = first.id;
        // firstCategory is set only when RaiseTechnology reports a rise; otherwise it stays -1.
        if (RaiseTechnology(doc, player, c))
            d.firstCategory = static_cast<int>(c);
        DeliverResearch(me, c);

        const int next = t + 1;
        // For air units the limit is one below lastAirUnit. With lastAirUnit 20, type 18 may
        // double into 19, but type 19 may not double into 20.
        const bool secondFits = (IsArmy(t) && next <= doc.lastLandUnit) ||
                                (IsNavy(t) && next <= doc.lastNavyUnit) ||
                                (IsAirForce(t) && next <= doc.lastAirUnit - 1);
        if (ResearchDoubles(*city, t) && secondFits) {
            const Unit& second = CreateUnit(doc, player, next, city->x, city->y);
            d.secondType = next;
            d.secondId = second.id;
            if (RaiseTechnology(doc, player, CategoryOf(next)))
                d.secondCategory = static_cast<int>(CategoryOf(next));
            // DeliverResearch gets the first unit's category c, while RaiseTechnology above uses
            // the category of the next type.
            DeliverResearch(me, c);
        }
        deliveries.push_back(d);
    }
    return deliveries;
}

} // namespace corvane
