// Next unit.
#include "game/play/next_unit.h"
#include "game/model/unit_types.h"

#include "game/model/string_table.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

// A unit counts only if its moves exceed 10. FreshMoves starts a unit at 10 plus its speed, so a
// unit left at exactly 10 has spent everything.
bool Movable(const PlaySession& ctx, const GameObject& o) {
    if (o.Kind() != ObjectKind::Unit || o.owner != ctx.Player() || o.type <= kTypeFlag ||
        o.type == kTypePorcupine)
        return false;
    const auto& u = static_cast<const Unit&>(o);
    return u.moves > 10 && !(u.unitFlags & 0x01);
}

} // namespace

int MovableUnitCount(const PlaySession& ctx) {
    int count = 0;
    for (const GameObject& o : ctx.doc.objects)
        count += Movable(ctx, o);
    return count;
}

Unit* NextUnit(PlaySession& ctx) {
    auto& play = ctx.play;
    auto qualifies = [&](const GameObject& o) { return Movable(ctx, o) && !play.chosenUnits.contains(o.id); };
    GameObject* found = nullptr;
    GameObject* last = ctx.Find(play.lastChosen);
    // The search begins just after the last chosen unit, so repeated presses go round the list. If
    // that unit is gone, Find gives nullptr and the search starts at the first object.
    for (GameObject* o = last ? last->Next() : ctx.doc.objects.First(); o && !found; o = o->Next())
        if (qualifies(*o))
            found = o;
    // This second pass wraps to the start and covers the objects before the last chosen one.
    for (GameObject* o = ctx.doc.objects.First(); o && !found; o = o->Next())
        if (qualifies(*o))
            found = o;
    // Clearing the marks of every movable unit, and only those, starts a new round. The first
    // movable unit in list order becomes the pick.
    if (!found) {
        // Every movable unit had its turn: start the round again.
        for (auto& o : ctx.doc.objects) {
            if (!Movable(ctx, o))
                continue;
            play.chosenUnits.erase(o.id);
            if (!found)
                found = &o;
        }
    }
    if (!found) {
        ctx.Sound(sound::kPinponLower);
        ctx.Status(str::kNoMoreMovableUnits);
        return nullptr;
    }
    ctx.Sound(sound::kSelect);
    // Marking the pick keeps it from being chosen again until the round restarts.
    play.chosenUnits.insert(found->id);
    play.lastChosen = found->id;
    play.selected = found->id;
    play.cursorX = found->x;
    play.cursorY = found->y;
    ctx.User().CentreOn(found->x, found->y);
    return static_cast<Unit*>(found);
}

} // namespace corvane
