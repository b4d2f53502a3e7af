// The computer player's army: where each unit goes, whom it fights, and when to ask for peace.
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
namespace {

// The middle of every random draw: what a fight gives on average.
class MeanRandom final : public RandomSource {
public:
    int Below(int bound) override { return bound / 2; }
};

} // namespace

bool CanFight(int type) {
    return type > kTypeFlag && type != kTypePorcupine && type != kTypeBulldozer && type != kTypeTruck &&
           type != kTypeTransporter && type != kTypeCargo && type != kTypeHercule &&
           std::max(UnitTypeOf(type).attack, UnitTypeOf(type).airAttack) > 0;
}

bool IsWorker(int type) {
    return type == kTypeBulldozer || type == kTypeTruck;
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
    // Each unit goes for its own target (long-range weapons stop once it is within their range); one
    // that finds no way there follows the march field around mountains and water.
    const int ax = aim->x, ay = aim->y;
    if (!WalkToward(id, ax, ay, within) && bestDistance > 6 && !march_.Empty() && !IsAirForce(unit.type) &&
        !IsNavy(unit.type))
        FollowMarch(id);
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
    // The workers go first: their errands pay, and they get the route searches before the army. Then the
    // units nearest the enemy, so the ones behind find the way clear.
    std::stable_sort(ids.begin(), ids.end(), [&](std::uint16_t a, std::uint16_t b) {
        const Unit* ua = ctx_.FindUnit(a);
        const Unit* ub = ctx_.FindUnit(b);
        if (IsWorker(ua->type) != IsWorker(ub->type))
            return IsWorker(ua->type);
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

} // namespace corvane::ai_mind
