// The computer player's mind: where to found the base, what the cities and mines need, what to buy,
// where each unit goes and whom it fights, and when to ask for peace.
#include "game/ai/computer_player.h"

#include "game/ai/economy_plan.h"
#include "game/ai/flow_field.h"
#include "game/ai/random_player.h"
#include "game/ai/threat_map.h"
#include "game/ai/turn_actor.h"
#include "game/ai/world_view.h"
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
#include <set>

namespace corvane {
namespace {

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

const Traits& TraitsOf(AiLevel level) {
    static const Traits easy{false, false, false, false, false, 0, 0, 1, 0, 20, 2, 1, 6, 1, 0, 0, 400};
    static const Traits medium{true, true, true, false, false, 4, 4, 2, 4, 30, 3, 2, 8, 3, 40, 450, 150};
    static const Traits hard{true, true, true, true, true, 8, 12, 2, 2, 40, 4, 3, 8, 4, 80, 260, 150};
    switch (level) {
    case AiLevel::Easy:
        return easy;
    case AiLevel::Medium:
        return medium;
    default:
        return hard;
    }
}

// The middle of every random draw: what a fight gives on average.
class MeanRandom final : public RandomSource {
public:
    int Below(int bound) override { return bound / 2; }
};

bool CanFight(int type) {
    return type > kTypeFlag && type != kTypePorcupine && type != kTypeBulldozer && type != kTypeTruck &&
           type != kTypeTransporter && type != kTypeCargo && type != kTypeHercule &&
           std::max(UnitTypeOf(type).attack, UnitTypeOf(type).airAttack) > 0;
}

bool IsWorker(int type) {
    return type == kTypeBulldozer || type == kTypeTruck;
}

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

void Mind::Play() {
    PlayerRecord& me = Me();
    if (!me.IsAutomated()) {
        me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusAutomated));
        ctx_.SendStatus();
    }
    if (me.IsDead() || (me.Status() & kStatusCapitulated))
        return;
    routesLeft_ = t_.routeBudget;
    if (!me.HasBase() && !FoundBase())
        return;
    enemies_ = FindEnemies(doc_, player_, t_.breakTreaties);
    if (t_.threats)
        threats_ = ThreatMap(doc_, player_, enemies_);
    {
        const WorldView view(doc_, player_, cells_, t_.breakTreaties);
        ManageCities(view);
        ManageMines(view);
    }
    BuyUnits();
    MoveUnits();
    const WorldView after(doc_, player_, cells_, t_.breakTreaties);
    OfferPeace(after);
}

// ---- the base ----

bool Mind::FoundBase() {
    const WorldView view(doc_, player_, cells_);
    constexpr int kReach = 10;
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
    if (t_.baseSampleStep == 0) {
        for (int i = 0; i < 24; ++i) {
            const int x = random_.Below(doc_.width), y = random_.Below(doc_.height);
            candidates.push_back({score(x, y), {x, y}});
        }
    } else {
        const int step = t_.baseSampleStep;
        const int ox = random_.Below(step), oy = random_.Below(step);
        for (int y = oy; y < doc_.height; y += step)
            for (int x = ox; x < doc_.width; x += step)
                candidates.push_back({score(x, y), {x, y}});
    }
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
    return false;
}

// ---- cities and mines ----

void Mind::ManageCities(const WorldView& view) {
    for (City* city : view.cities) {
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
        if (rate != city->taxRate)
            act_.Do(Verb::Tax, {city->id, rate});
    }
    // Purchases that pay back within the plan, biggest cities first, money for units kept aside.
    std::vector<City*> byPopulation = view.cities;
    std::stable_sort(byPopulation.begin(), byPopulation.end(),
                     [](const City* a, const City* b) { return a->population > b->population; });
    const int keep = doc_.turnNumber < t_.firstArmyTurn ? 30 : 60;
    for (City* city : byPopulation) {
        const bool threatened = threats_.At(city->x, city->y) > 0;
        if (t_.threats && threatened && !(city->cityFlags & kCityFort) && CheckBuyFort(doc_, player_, city) &&
            Affords(kFortPrice))
            act_.Do(Verb::Fort, {city->id});
        const int payback = t_.planHorizon > 0 ? t_.planHorizon + t_.planTail : 8;
        if (!(city->cityFlags & kCityBank) && BankYield(city->population) * payback > kBankPrice &&
            CheckBuyBank(doc_, player_, city) && Affords(kBankPrice, keep))
            act_.Do(Verb::Bank, {city->id});
    }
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
        if (!(mine->mineFlags & kMineTruckAssigned) || t_.planHorizon == 0)
            continue;
        // A factory adds one unit of cargo a turn: worth it when that pays within the plan.
        const int price = MineFactoryPrice(mine->type);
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
    for (const Unit* u : view.units)
        if (u->x == view.base->x && u->y == view.base->y && u->carrier == 0 &&
            (u->type == kTypePorcupine || CanFight(u->type)))
            on.push_back(u);
    std::stable_sort(on.begin(), on.end(), [](const Unit* a, const Unit* b) {
        if ((a->type == kTypePorcupine) != (b->type == kTypePorcupine))
            return a->type == kTypePorcupine;
        return DefenceStrength(*a) > DefenceStrength(*b);
    });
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
    for (int type = kFirstArmy; type <= std::min<int>(Me().LandTech(), kLastArmy); ++type) {
        if (!CanFight(type) || UnitTypeOf(type).speed == 0 || (role == Role::Infantry && !IsInfantry(type)) ||
            (role == Role::Ranged && UnitTypeOf(type).range < 2) || UnitCost(type) > budget)
            continue;
        const auto& r = UnitTypeOf(type);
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
    if (type < 0 || !base || !Affords(UnitCost(type)) || !CheckBuyUnit(doc_, player_, type, base->x, base->y))
        return false;
    return act_.BuyUnit(type, base->x, base->y);
}

void Mind::BuyUnits() {
    const WorldView view(doc_, player_, cells_, t_.breakTreaties);
    if (!view.base)
        return;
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
    const int sources = std::min(t_.maxDozers, near(view.freeResources, t_.settleRange));
    const int sites = std::min(t_.maxSettlers, near(view.freeSites, t_.settleRange));
    const int growthKeep = doc_.turnNumber < t_.firstArmyTurn ? 0 : 20;
    const int wantGarrison = GarrisonTarget(view);
    for (int round = 0; round < 16; ++round) {
        if (garrison < wantGarrison) {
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
        if (infantry * 3 < army + 1)
            role = Role::Infantry;
        else if (t_.gathers && ranged * 3 < army + 1)
            role = Role::Ranged;
        int type = BestBuyable(role, budget);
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

// ---- moving ----

bool Mind::StepOk(const Unit& unit, int x, int y) const {
    const StepCheck check = CheckStep(doc_, player_, unit, x, y);
    return check.verdict && (check.kind == StepKind::Walk || check.kind == StepKind::IntoStructure);
}

bool Mind::WalkToward(std::uint16_t id, int x, int y, int within) {
    Unit* unit = ctx_.FindUnit(id);
    if (!unit || unit->moves <= 10)
        return false;
    auto arrived = [&](const Unit& u) {
        const int d = CellDistance(doc_, u.x, u.y, x, y);
        return d <= within;
    };
    if (arrived(*unit))
        return false;
    bool moved = false;
    if (t_.routes && routesLeft_ > 0) {
        --routesLeft_;
        std::optional<Path> path = FindPath(doc_, player_, *unit, x, y, *ctx_.ticks);
        if (!path && within > 0) {
            // The target's own cell is held: aim at its free neighbour nearest to the unit.
            int best = std::numeric_limits<int>::max();
            MapCellRef aim{-1, -1};
            for (int d = 0; d < 8; ++d) {
                const auto s = doc_.StepCell(x, y, d);
                const int dist = s.ok ? CellDistance(doc_, unit->x, unit->y, s.x, s.y) : best;
                if (dist < best && CanEnterTerrain(doc_, unit->type, s.x, s.y, s.x, s.y)) {
                    best = dist;
                    aim = {s.x, s.y};
                }
            }
            if (aim.x >= 0)
                path = FindPath(doc_, player_, *unit, aim.x, aim.y, *ctx_.ticks);
        }
        if (path) {
            for (const Cell& c : path->cells) {
                unit = ctx_.FindUnit(id);
                if (!unit || unit->moves <= 10 || arrived(*unit) || !StepOk(*unit, c.x, c.y) ||
                    !act_.StepUnit(*unit, c.x, c.y))
                    break;
                moved = true;
            }
            return moved;
        }
    }
    // Straight at it: each step the neighbour that comes nearest, while one does.
    for (;;) {
        unit = ctx_.FindUnit(id);
        if (!unit || unit->moves <= 10 || arrived(*unit))
            return moved;
        int best = CellDistance(doc_, unit->x, unit->y, x, y);
        MapCellRef next{-1, -1};
        for (int d = 0; d < 8; ++d) {
            const auto s = doc_.StepCell(unit->x, unit->y, d);
            if (!s.ok)
                continue;
            const int dist = CellDistance(doc_, s.x, s.y, x, y);
            if (dist < best && StepOk(*unit, s.x, s.y)) {
                best = dist;
                next = {s.x, s.y};
            }
        }
        if (next.x < 0 || !act_.StepUnit(*unit, next.x, next.y))
            return moved;
        moved = true;
    }
}

void Mind::MoveWorker(Unit& unit, const WorldView& view) {
    const std::uint16_t id = unit.id;
    if (unit.type == kTypeTruck) {
        auto assignHere = [&]() {
            const Unit* u = ctx_.FindUnit(id);
            if (!u)
                return true;
            for (Mine* m : view.mines)
                if (m->x == u->x && m->y == u->y && CheckAssignTruck(doc_, player_, m, u))
                    return act_.Do(Verb::Assign, {m->id, u->id});
            return false;
        };
        if (assignHere())
            return;
        const Mine* best = nullptr;
        int bestDistance = std::numeric_limits<int>::max();
        for (const Mine* m : view.mines) {
            const int d = view.Distance(unit.x, unit.y, m->x, m->y);
            if (!(m->mineFlags & kMineTruckAssigned) && !claimed_.contains({m->x, m->y}) &&
                d < bestDistance) {
                best = m;
                bestDistance = d;
            }
        }
        if (!best)
            return;
        claimed_.insert({best->x, best->y});
        WalkToward(id, best->x, best->y, 0);
        assignHere();
        return;
    }
    // A bulldozer opens the nearest source nobody has taken.
    const MapCellRef* best = nullptr;
    int bestDistance = t_.settleRange * 2;
    for (const auto& c : view.freeResources) {
        const int d = view.Distance(unit.x, unit.y, c.x, c.y);
        if (d < bestDistance && !claimed_.contains({c.x, c.y}) && threats_.At(c.x, c.y) == 0) {
            best = &c;
            bestDistance = d;
        }
    }
    if (!best)
        return;
    claimed_.insert({best->x, best->y});
    WalkToward(id, best->x, best->y, 0);
}

bool Mind::MoveSettler(Unit& unit, const WorldView& view) {
    const MapCellRef* best = nullptr;
    int bestDistance = t_.settleRange + 1;
    for (const auto& c : view.freeSites) {
        const int d = view.Distance(unit.x, unit.y, c.x, c.y);
        if (d < bestDistance && !claimed_.contains({c.x, c.y})) {
            best = &c;
            bestDistance = d;
        }
    }
    if (!best)
        return false;
    claimed_.insert({best->x, best->y});
    WalkToward(unit.id, best->x, best->y, 0);
    return true;
}

// What attacking the target is worth to us now; 0 or less: leave it.
double Mind::AttackValue(const Unit& unit, const GameObject& target) const {
    if (!CheckAttack(doc_, player_, unit, target))
        return 0;
    const AttackPlan plan = PlanAttack(doc_, player_, unit, target);
    switch (plan.kind) {
    case AttackKind::KillPlayer:
        return 10000;
    case AttackKind::Invade:
        return 500 + static_cast<const City*>(plan.object)->population;
    case AttackKind::CaptureMine:
        return 300;
    case AttackKind::Fight:
        break;
    default:
        return 0; // spying tells a computer player nothing; Nuclears are not bought
    }
    const GameObject& defender = *plan.object;
    if (!t_.weighsFights) {
        const int defence = DefenceStrength(defender) * (100 + PositionBonus(doc_, defender)) / 100;
        return AttackStrength(unit) > defence / 2 ? 1 : 0;
    }
    MeanRandom mean;
    const CombatReport r = ComputeCombat(doc_, unit, defender, mean);
    const int perMan = defender.Kind() == ObjectKind::City ? 12 : UnitCost(defender.type) / 8;
    const double gained = (r.defenderBefore - r.defenderAfter) * perMan + (r.defenderAfter == 0 ? 20 : 0);
    const double lost = (r.attackerBefore - r.attackerAfter) * (UnitCost(unit.type) / 8.0);
    return gained - lost;
}

// Attacks the best target within the unit's reach; true when it attacked.
bool Mind::StrikeFrom(Unit& unit) {
    const int reach = std::max<int>(1, UnitTypeOf(unit.type).range);
    const GameObject* best = nullptr;
    double bestValue = 0;
    for (const GameObject& o : doc_.objects) {
        if (o.owner == player_ || CellDistance(doc_, unit.x, unit.y, o.x, o.y) > reach || !Enemy(o.owner) ||
            !IsVisibleTo(doc_, o, player_))
            continue;
        const double value = AttackValue(unit, o);
        if (value > bestValue) {
            best = &o;
            bestValue = value;
        }
    }
    if (!best)
        return false;
    return act_.AttackCell(unit, best->x, best->y);
}

// The enemy the army goes for: the nearest whose base it can see, the weaker the better.
int Mind::ChooseTarget(const WorldView& view) const {
    if (!view.base)
        return -1;
    int best = -1;
    long bestScore = std::numeric_limits<long>::max();
    std::map<int, long> defence;
    for (const GameObject* o : view.others)
        if (o->Kind() == ObjectKind::Unit)
            defence[o->owner] += DefenceStrength(*o);
    for (const GameObject* o : view.others) {
        if (o->type != kTypeBase || o->Kind() != ObjectKind::Unit || !Enemy(o->owner))
            continue;
        const long score = view.Distance(view.base->x, view.base->y, o->x, o->y) * 20L +
                           (t_.gathers ? defence[o->owner] / 4 : 0);
        if (score < bestScore) {
            best = o->owner;
            bestScore = score;
        }
    }
    return best;
}

void Mind::MoveArmy(Unit& unit, const WorldView& view) {
    const std::uint16_t id = unit.id;
    if (StrikeFrom(unit))
        return;
    // Home first when the base is in danger.
    if (homeInDanger_ && view.base && view.Distance(unit.x, unit.y, view.base->x, view.base->y) <= 12) {
        WalkToward(id, view.base->x, view.base->y, 0);
        return;
    }
    // The nearest target of the player we go for (any enemy for a level that does not choose).
    const GameObject* aim = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const GameObject* o : view.others) {
        if (!Enemy(o->owner) || (target_ >= 0 && o->owner != target_))
            continue;
        // Only infantry takes a city, mine or base without a fort; the others go for what they can
        // fight (units, forts) and open the way.
        const bool takenByInfantry =
            o->type <= kLastStructure &&
            !(o->Kind() == ObjectKind::City && (static_cast<const City*>(o)->cityFlags & kCityFort));
        if (takenByInfantry && !IsInfantry(unit.type))
            continue;
        int d = view.Distance(unit.x, unit.y, o->x, o->y);
        if (o->type == kTypeBase && o->Kind() == ObjectKind::Unit)
            d -= 5; // the base ends the enemy
        else if (takenByInfantry)
            d -= 2;
        if (d < bestDistance) {
            aim = o;
            bestDistance = d;
        }
    }
    if (!aim) {
        // Nobody in sight (a hidden base, another island): the scouts look around.
        if (t_.threats && (id % 4) == 0)
            WalkToward(id, random_.Below(doc_.width), random_.Below(doc_.height), 1);
        return;
    }
    // Until the army is big enough it waits at home, unless the enemy is already close.
    if (t_.gathers && view.base && armySize_ < 3 * t_.strikeSize && bestDistance > 4) {
        WalkToward(id, view.base->x, view.base->y, 2);
        return;
    }
    const int within = std::max<int>(1, UnitTypeOf(unit.type).range);
    // Far from the enemy the army follows the march field around mountains and water; near, each unit
    // goes for its own target (long-range weapons stop once it is within their range).
    if (bestDistance > 6 && !march_.Empty() && !IsAirForce(unit.type) && !IsNavy(unit.type))
        FollowMarch(id);
    const int ax = aim->x, ay = aim->y;
    if (Unit* u = ctx_.FindUnit(id); u && u->moves > 10 && CellDistance(doc_, u->x, u->y, ax, ay) <= 6)
        WalkToward(id, ax, ay, within);
    if (Unit* u = ctx_.FindUnit(id); u && u->moves > 10)
        StrikeFrom(*u);
}

// Steps down the march field while a neighbour lies nearer the enemy's base and the unit has moves. A
// unit whose way ahead is taken steps aside once, so the army spreads instead of queueing in one file.
void Mind::FollowMarch(std::uint16_t id) {
    bool steppedAside = false;
    for (;;) {
        Unit* unit = ctx_.FindUnit(id);
        if (!unit || unit->moves <= 10)
            return;
        const int here = march_.At(unit->x, unit->y);
        if (here <= 6)
            return;
        int best = here + (steppedAside ? 0 : 1);
        MapCellRef next{-1, -1};
        for (int d = 0; d < 8; ++d) {
            const auto s = doc_.StepCell(unit->x, unit->y, d);
            if (s.ok && march_.At(s.x, s.y) < best && StepOk(*unit, s.x, s.y)) {
                best = march_.At(s.x, s.y);
                next = {s.x, s.y};
            }
        }
        if (next.x < 0 || !act_.StepUnit(*unit, next.x, next.y))
            return;
        steppedAside = steppedAside || best >= here;
    }
}

void Mind::MoveUnits() {
    const WorldView view(doc_, player_, cells_, t_.breakTreaties);
    target_ = t_.threats ? ChooseTarget(view) : -1;
    march_ = FlowField();
    if (t_.threats)
        for (const GameObject* o : view.others)
            if (o->owner == target_ && o->type == kTypeBase && o->Kind() == ObjectKind::Unit)
                march_ = FlowField(doc_, o->x, o->y);
    const auto garrison = Garrison(view);
    armySize_ = 0;
    for (const Unit* u : view.units)
        armySize_ +=
            CanFight(u->type) && std::find(garrison.begin(), garrison.end(), u->id) == garrison.end();
    // The base is in danger when more fire can reach it than stands around it to take it.
    homeInDanger_ = false;
    if (t_.threats && view.base) {
        int defence = 0;
        for (const Unit* u : view.units)
            if (view.Distance(u->x, u->y, view.base->x, view.base->y) <= 2)
                defence += DefenceStrength(*u);
        homeInDanger_ = threats_.At(view.base->x, view.base->y) > defence;
    }
    std::vector<std::uint16_t> ids;
    for (const Unit* u : view.units)
        if (std::find(garrison.begin(), garrison.end(), u->id) == garrison.end())
            ids.push_back(u->id);
    // The units nearest the enemy go first, so the ones behind find the way clear.
    if (!march_.Empty())
        std::stable_sort(ids.begin(), ids.end(), [&](std::uint16_t a, std::uint16_t b) {
            const Unit* ua = ctx_.FindUnit(a);
            const Unit* ub = ctx_.FindUnit(b);
            return march_.At(ua->x, ua->y) < march_.At(ub->x, ub->y);
        });
    std::unique_ptr<WorldView> now;
    std::uint32_t seen = 0;
    for (std::uint16_t id : ids) {
        Unit* unit = ctx_.FindUnit(id);
        if (!unit || unit->owner != player_ || unit->moves <= 10 || unit->carrier != 0 ||
            UnitTypeOf(unit->type).speed == 0)
            continue;
        // Earlier units may have founded, taken or destroyed something: then the view is drawn again.
        if (!now || seen != doc_.objects.Revision()) {
            now = std::make_unique<WorldView>(doc_, player_, cells_, t_.breakTreaties);
            seen = doc_.objects.Revision();
        }
        if (IsWorker(unit->type))
            MoveWorker(*unit, *now);
        else if (unit->type == kTypeSoldier && MoveSettler(*unit, *now))
            continue;
        else if (CanFight(unit->type))
            MoveArmy(*unit, *now);
    }
    // The defenders stay, and strike at whatever comes next to them.
    for (std::uint16_t id : garrison)
        if (Unit* u = ctx_.FindUnit(id); u && u->moves > 10 && CanFight(u->type))
            StrikeFrom(*u);
}

// ---- diplomacy ----

void Mind::OfferPeace(const WorldView& view) {
    if (!view.base)
        return;
    int defence = 0;
    for (const Unit* u : view.units)
        if (view.Distance(u->x, u->y, view.base->x, view.base->y) <= 2)
            defence += DefenceStrength(*u);
    for (int p = 0; p < doc_.playerCount; ++p) {
        if (p == player_ || !Enemy(p) || p == target_)
            continue;
        const Relation r = Me().RelationTo(p);
        if (r != Relation::War && r != Relation::WarDeclared)
            continue;
        // Losing to this one near home, or busy with another: ask for peace, for nothing.
        int threat = 0;
        for (const GameObject* o : view.others)
            if (o->owner == p && o->Kind() == ObjectKind::Unit &&
                view.Distance(o->x, o->y, view.base->x, view.base->y) <= StrikeRadius(o->type) + 2)
                threat += AttackStrength(*o);
        const bool losing = threat > defence;
        const bool busy = t_.threats && target_ >= 0;
        if ((losing || busy) && CheckOfferPeace(doc_, player_, p, 0))
            act_.Do(Verb::Offer, {p, 0});
    }
}

} // namespace

std::uint32_t TurnSeed(std::uint32_t seed, int player, int turn) {
    // splitmix-style mixing, so neighbouring seeds give unrelated turns
    std::uint64_t z = (std::uint64_t(seed) << 32) ^ (std::uint64_t(player) << 16) ^ std::uint64_t(turn);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

AiTurnReport ComputerPlayer::PlayTurn(PlaySession& ctx, std::vector<std::string>* log) const {
    const std::uint32_t seed = TurnSeed(seed_, ctx.Player(), ctx.doc.turnNumber);
    if (level_ == AiLevel::Random) {
        PlayerRecord& me = ctx.Me();
        if (!me.IsAutomated()) {
            me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusAutomated));
            ctx.SendStatus();
        }
        TurnActor act(ctx, log);
        SeededRandom random(seed);
        if (!me.IsDead())
            PlayRandomTurn(act, random);
        return {act.Actions(), act.Refusals()};
    }
    Mind mind(ctx, TraitsOf(level_), seed, log);
    mind.Play();
    return {mind.Actor().Actions(), mind.Actor().Refusals()};
}

} // namespace corvane
