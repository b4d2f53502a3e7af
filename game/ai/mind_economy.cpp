// The computer player's economy: where the base goes, what the cities and mines need, what to buy.
#include "game/ai/economy_plan.h"
#include "game/ai/mind.h"
#include "game/model/unit_types.h"
#include "game/rules/attack.h"
#include "game/rules/base_rules.h"
#include "game/rules/city_rules.h"
#include "game/rules/combat.h"
#include "game/rules/diplomacy_rules.h"
#include "game/rules/mine_rules.h"
#include "game/rules/movement.h"
#include "game/rules/occupancy.h"
#include "game/rules/path_finding.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace corvane::ai_mind {

// ---- the base ----

bool Mind::FoundBase() {
    // Scores candidate cells by the free city sites and free sources within kReach cells, tries
    // them best first, and founds the base on the first one the rules allow; it returns what
    // act_.FoundBase returns, so a refused founding there is not retried elsewhere.
    const WorldView view(doc_, player_, cells_);
    constexpr int kReach = 10;
    // Nearer cells weigh more, and sites weigh more than sources: a site on the cell adds 3 * 11 =
    // 33, one 10 cells away adds 3, and a source 4 cells away adds 2 * 7 = 14.
    auto score = [&](int x, int y) {
        int s = 0;
        for (const auto& c : view.freeSites) {
            const int d = view.Distance(x, y, c.x, c.y);
            if (d <= kReach)
                s += 3 * (kReach + 1 - d);
        }
        for (const auto& c : view.freeResources) {
            const int d = view.Distance(x, y, c.x, c.y);
            if (d <= kReach)
                s += 2 * (kReach + 1 - d);
        }
        return s;
    };
    std::vector<std::pair<int, MapCellRef>> candidates;
    // A step of 0 draws 24 random cells, which may repeat or overlap.
    if (t_.baseSampleStep == 0) {
        for (int i = 0; i < 24; ++i) {
            const int x = random_.Below(doc_.width), y = random_.Below(doc_.height);
            candidates.push_back({score(x, y), {x, y}});
        }
    } else {
        const int step = t_.baseSampleStep;
        // A grid every `step` cells with a random offset below `step`: with step 5 and width 32,
        // an offset of 2 gives columns 2, 7, 12, 17, 22 and 27.
        const int ox = random_.Below(step), oy = random_.Below(step);
        for (int y = oy; y < doc_.height; y += step)
            for (int x = ox; x < doc_.width; x += step)
                candidates.push_back({score(x, y), {x, y}});
    }
    // Highest score first; the stable sort leaves equal scores in sampling order, so ties go to
    // the earlier sample.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [s, c] : candidates)
        if (CheckEstablishBase(doc_, player_, c.x, c.y))
            return act_.FoundBase(c.x, c.y);
    // Crowded: any cell that takes a base.
    for (int y = 0; y < doc_.height; ++y)
        for (int x = 0; x < doc_.width; ++x)
            if (CheckEstablishBase(doc_, player_, x, y))
                return act_.FoundBase(x, y);
    // Reached only when no cell on the whole map passes CheckEstablishBase.
    return false;
}

// ---- cities and mines ----

void Mind::ManageCities(const WorldView& view) {
    for (City* city : view.cities) {
        // A farm is possible only when the rules allow it, there is room for it near the city and
        // its price fits above the reserve.
        const bool canFarm = CheckBuyFarm(doc_, player_, city) && FarmRoomNear(doc_, city->x, city->y) &&
                             Affords(FarmPrice(doc_, *city));
        int rate = 60; // the greedy rate: most now, whatever it does to the city
        if (t_.planHorizon > 0) {
            // A farm when the best growth would run out of food; then the best rate that stays fed.
            if (canFarm && PlanTaxRate(*city, doc_, t_.planHorizon, t_.planTail, false).starves)
                act_.Do(Verb::Farm, {city->id});
            rate = PlanTaxRate(*city, doc_, t_.planHorizon, t_.planTail, true).rate;
        } else if (canFarm && ForecastCity(*city, doc_, city->taxRate, 3).starves) {
            act_.Do(Verb::Farm, {city->id});
        }
        // The tax action is sent only for a changed rate.
        if (rate != city->taxRate)
            act_.Do(Verb::Tax, {city->id, rate});
    }
    // Purchases that pay back within the plan, biggest cities first, money for units kept aside.
    std::vector<City*> byPopulation = view.cities;
    // Equal populations keep the view's order.
    std::stable_sort(byPopulation.begin(), byPopulation.end(),
                     [](const City* a, const City* b) { return a->population > b->population; });
    // Banks and research leave this much above the reserve for units: 30 while the turn is before
    // firstArmyTurn, 60 after.
    const int keep = doc_.turnNumber < t_.firstArmyTurn ? 30 : 60;
    for (City* city : byPopulation) {
        const bool threatened = threats_.At(city->x, city->y) > 0;
        // The fort is weighed before the bank of the same city and keeps nothing for units, so a
        // threatened city may take money a bank would have left alone.
        if (t_.threats && threatened && !(city->cityFlags & kCityFort) && CheckBuyFort(doc_, player_, city) &&
            Affords(kFortPrice))
            act_.Do(Verb::Fort, {city->id});
        // The bank must earn back its price within `payback` turns: with planHorizon 6 and
        // planTail 4 that is 10 turns, so a yield of 12 a turn reckons 120 against kBankPrice; a
        // level with no plan uses 8 turns.
        const int payback = t_.planHorizon > 0 ? t_.planHorizon + t_.planTail : 8;
        if (!(city->cityFlags & kCityBank) && BankYield(city->population) * payback > kBankPrice &&
            CheckBuyBank(doc_, player_, city) && Affords(kBankPrice, keep))
            act_.Do(Verb::Bank, {city->id});
    }
    // Only the biggest city without a university is tried; the break ends the loop whether or not
    // it researched, so at most one research is bought a turn.
    if (t_.researchMoney > 0 && Me().Money() > t_.researchMoney && !byPopulation.empty()) {
        for (City* city : byPopulation) {
            if (city->cityFlags & kCityUniversity)
                continue;
            if (CheckResearch(doc_, player_, *city, Category::Army) &&
                Affords(ResearchPrice(Me(), Category::Army), keep))
                act_.Do(Verb::Research, {city->id}, -1, Category::Army);
            break;
        }
    }
}

void Mind::ManageMines(const WorldView& view) {
    for (Mine* mine : view.mines) {
        // Mines without a truck, and every mine of a level that plans nothing, are skipped.
        if (!(mine->mineFlags & kMineTruckAssigned) || t_.planHorizon == 0)
            continue;
        // A factory adds one unit of cargo a turn: worth it when that pays within the plan.
        const int price = MineFactoryPrice(mine->type);
        // The factory pays when one cargo a turn over planHorizon + planTail turns is worth more
        // than its price; 40 is kept above the reserve.
        if (CargoWorth(MineCargoKind(mine->type)) * (t_.planHorizon + t_.planTail) > price &&
            CheckBuyMineFactory(doc_, player_, mine) && Affords(price, 40))
            act_.Do(Verb::MineFactory, {mine->id});
    }
}

// ---- buying ----

int Mind::GarrisonTarget(const WorldView& view) const {
    int target = t_.garrison;
    if (t_.threats && view.base) {
        const int threat = threats_.At(view.base->x, view.base->y);
        // A threat at the base adds 1 defender plus one for each full 100 of threat, at most 2: a
        // threat of 50 adds 1, one of 250 adds 3.
        if (threat > 0)
            target += 1 + std::min(2, threat / 100);
    }
    return target;
}

// The defenders on the base cell, Porcupines first, then by defence.
std::vector<std::uint16_t> Mind::Garrison(const WorldView& view) const {
    std::vector<const Unit*> on;
    if (!view.base)
        return {};
    // Carried units do not count, and workers, transports and flags never stand in the garrison.
    for (const Unit* u : view.units)
        if (u->x == view.base->x && u->y == view.base->y && u->carrier == 0 &&
            (u->type == kTypePorcupine || CanFight(u->type)))
            on.push_back(u);
    std::stable_sort(on.begin(), on.end(), [](const Unit* a, const Unit* b) {
        if ((a->type == kTypePorcupine) != (b->type == kTypePorcupine))
            return a->type == kTypePorcupine;
        return DefenceStrength(*a) > DefenceStrength(*b);
    });
    // Only the first GarrisonTarget units in that order are kept; the rest on the base cell are
    // left to the army.
    std::vector<std::uint16_t> ids;
    const int target = GarrisonTarget(view);
    for (const Unit* u : on)
        if (static_cast<int>(ids.size()) < target)
            ids.push_back(u->id);
    return ids;
}

// The strongest army type the player may buy at the base within the budget.
int Mind::BestBuyable(Role role, int budget) const {
    int best = -1, bestValue = 0;
    // Types are scanned up to the player's land tech, capped at kLastArmy; -1 is returned when
    // none fits the role and budget.
    for (int type = kFirstArmy; type <= std::min<int>(Me().LandTech(), kLastArmy); ++type) {
        if (!CanFight(type) || UnitTypeOf(type).speed == 0 || (role == Role::Infantry && !IsInfantry(type)) ||
            (role == Role::Ranged && UnitTypeOf(type).range < 2) || UnitCost(type) > budget)
            continue;
        const auto& r = UnitTypeOf(type);
        // Attack counts twice as much as defence, and speed is added on top: attack 3, defence 2,
        // speed 5 gives 805, beating attack 2, defence 4, speed 1 at 801; with the strict
        // comparison the earlier type wins a tie.
        const int value = (2 * r.attack + r.defence) * 100 + r.speed;
        if (value > bestValue) {
            best = type;
            bestValue = value;
        }
    }
    return best;
}

bool Mind::Buy(int type) {
    const Unit* base = nullptr;
    for (auto& o : doc_.objects)
        if (o.owner == player_ && o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            base = static_cast<const Unit*>(&o);
    // A type of -1 from BestBuyable, no base, an unaffordable price or a refusal by the rules all
    // make the purchase fail without acting.
    if (type < 0 || !base || !Affords(UnitCost(type)) || !CheckBuyUnit(doc_, player_, type, base->x, base->y))
        return false;
    return act_.BuyUnit(type, base->x, base->y);
}

void Mind::BuyUnits() {
    const WorldView view(doc_, player_, cells_, t_.breakTreaties);
    if (!view.base)
        return;
    // Everything counted here includes the garrison's fighters, so `army` is every fighting unit
    // the player owns.
    int trucks = 0, dozers = 0, army = 0, infantry = 0, ranged = 0, soldiers = 0;
    for (const Unit* u : view.units) {
        soldiers += u->type == kTypeSoldier;
        trucks += u->type == kTypeTruck;
        dozers += u->type == kTypeBulldozer;
        if (CanFight(u->type)) {
            ++army;
            infantry += IsInfantry(u->type);
            ranged += UnitTypeOf(u->type).range >= 2;
        }
    }
    int garrison = static_cast<int>(Garrison(view).size());
    int unmanned = 0;
    for (const Mine* m : view.mines)
        unmanned += !(m->mineFlags & kMineTruckAssigned);
    auto near = [&](const std::vector<MapCellRef>& cells, int range) {
        int n = 0;
        for (const auto& c : cells)
            if (view.Distance(view.base->x, view.base->y, c.x, c.y) <= range)
                ++n;
        return n;
    };
    // Wanted bulldozers and soldiers are the free sources and sites within settleRange of the
    // base, capped by maxDozers and maxSettlers.
    const int sources = std::min(t_.maxDozers, near(view.freeResources, t_.settleRange));
    const int sites = std::min(t_.maxSettlers, near(view.freeSites, t_.settleRange));
    const int growthKeep = doc_.turnNumber < t_.firstArmyTurn ? 0 : 20;
    const int wantGarrison = GarrisonTarget(view);
    // Each round buys at most one unit, trying in order: garrison, trucks for mines without one,
    // bulldozers, soldiers, then the army; `continue` starts the order again, and at most 16 units
    // are bought a turn.
    for (int round = 0; round < 16; ++round) {
        if (garrison < wantGarrison) {
            // A level that draws threats fills the garrison with Porcupines, which do not count
            // toward the army; a failed garrison buy falls through to the workers.
            const int type = t_.threats ? kTypePorcupine : BestBuyable(Role::Any, Spendable(0));
            if (Buy(type)) {
                ++garrison;
                army += type != kTypePorcupine;
                continue;
            }
        }
        if (trucks < unmanned && Buy(kTypeTruck)) {
            ++trucks;
            continue;
        }
        if (dozers < sources && Buy(kTypeBulldozer)) {
            ++dozers;
            continue;
        }
        // Soldiers found the cities; the army's infantry takes them.
        if (soldiers < sites && Buy(kTypeSoldier)) {
            ++soldiers;
            continue;
        }
        // Past a point more units only crowd each other (and slow every turn).
        if (doc_.turnNumber < t_.firstArmyTurn || army >= t_.maxArmy)
            return;
        // The army: infantry to take what the others open (a third of it), long-range weapons that
        // many can fire at one cell at once (a third, for a level that gathers), strong attackers.
        const int budget = Spendable(growthKeep);
        Role role = Role::Any;
        // The infantry share: with an army of 5, one infantry gives 3 < 6 and buys infantry, while
        // two give 6 < 6 and move on to ranged or any type.
        if (infantry * 3 < army + 1)
            role = Role::Infantry;
        else if (t_.gathers && ranged * 3 < army + 1)
            role = Role::Ranged;
        int type = BestBuyable(role, budget);
        // A role that cannot be bought falls back to the best type of any role; when that also
        // fails the buying ends for the turn.
        if (!Buy(type)) {
            type = BestBuyable(Role::Any, budget);
            if (!Buy(type))
                return;
        }
        ++army;
        infantry += IsInfantry(type);
        ranged += UnitTypeOf(type).range >= 2;
    }
}

} // namespace corvane::ai_mind
