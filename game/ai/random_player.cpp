// The random player: legal moves drawn at random, checked by the rules before they are made.
#include "game/ai/random_player.h"

#include "game/ai/world_view.h"
#include "game/model/unit_types.h"
#include "game/rules/attack.h"
#include "game/rules/base_rules.h"
#include "game/rules/movement.h"
#include "game/rules/occupancy.h"

#include <vector>

namespace corvane {

// Without a base the whole turn is spent trying to found one; otherwise it buys a few random
// units, may set one city's tax, and moves each unit in random steps with an occasional fight.
void PlayRandomTurn(TurnActor& act, RandomSource& random) {
    PlaySession& ctx = act.Session();
    CCorvane95Doc& doc = ctx.doc;
    const int player = ctx.Player();
    if (!ctx.Me().HasBase()) {
        // Up to 400 random cells are tried; if none takes a base the turn ends without one.
        for (int tries = 0; tries < 400; ++tries) {
            const int x = random.Below(doc.width), y = random.Below(doc.height);
            if (CheckEstablishBase(doc, player, x, y)) {
                act.FoundBase(x, y);
                break;
            }
        }
        return;
    }
    const SourceCells cells(doc);
    const WorldView view(doc, player, cells);
    if (view.base) {
        // Zero to three purchase tries; the type is drawn from kFirstArmy through the land tech,
        // so a tech of kFirstArmy + 2 draws one of three types.
        for (int i = random.Below(4); i > 0; --i) {
            const int type = kFirstArmy + random.Below(ctx.Me().LandTech() - kFirstArmy + 1);
            if (UnitCost(type) <= SpendableMoney(ctx.Me()) &&
                CheckBuyUnit(doc, player, type, view.base->x, view.base->y))
                act.BuyUnit(type, view.base->x, view.base->y);
        }
    }
    if (!view.cities.empty() && random.Below(4) == 0) {
        const City* city =
            view.cities[static_cast<std::size_t>(random.Below(static_cast<int>(view.cities.size())))];
        // One city in four turns on average gets a random rate of 0, 10, and so on up to 70.
        act.Do(Verb::Tax, {city->id, 10 * random.Below(8)});
    }
    std::vector<std::uint16_t> ids;
    for (const GameObject& o : doc.objects)
        if (o.owner == player && o.Kind() == ObjectKind::Unit && o.type > kTypeFlag)
            ids.push_back(o.id);
    // Each unit is looked up again by id on every step, since a step or a fight may move or remove
    // it.
    for (std::uint16_t id : ids) {
        // One to six tries, each either a fight, which ends the unit's turn, or a step in a random
        // direction.
        for (int steps = 1 + random.Below(6); steps > 0; --steps) {
            const Unit* unit = ctx.FindUnit(id);
            if (!unit || unit->moves <= 10 || unit->carrier != 0)
                break;
            // Now and then a fight with whatever stands next to it and may be attacked.
            if (random.Below(3) == 0) {
                const GameObject* target = nullptr;
                // Of several attackable neighbours the last one in the object list is taken.
                for (const GameObject& o : doc.objects)
                    if (o.owner != player && CellDistance(doc, unit->x, unit->y, o.x, o.y) <= 1 &&
                        IsVisibleTo(doc, o, player) && IsHostile(doc, player, o.owner, false) &&
                        CheckAttack(doc, player, *unit, o))
                        target = &o;
                if (target) {
                    act.AttackCell(*unit, target->x, target->y);
                    break;
                }
            }
            const int d = random.Below(8);
            const auto s = doc.StepCell(unit->x, unit->y, d);
            // A direction off the map still uses up one of the tries.
            if (!s.ok)
                continue;
            const StepCheck check = CheckStep(doc, player, *unit, s.x, s.y);
            if (check.verdict && (check.kind == StepKind::Walk || check.kind == StepKind::IntoStructure))
                act.StepUnit(*unit, s.x, s.y);
        }
    }
}

} // namespace corvane
