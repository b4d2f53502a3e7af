// The actor: action lines applied through the play session, refusals counted.
#include "game/ai/turn_actor.h"

namespace corvane {

bool TurnActor::Do(const Action& action) {
    ++actions_;
    if (log_)
        log_->push_back(FormatAction(action));
    bool done = false;
    if (action.verb == Verb::Attack) {
        // A fight that leaves the defender standing reads as false; what tells a refusal is that the
        // attacker kept its moves.
        const Unit* before = ctx_.FindUnit(ctx_.play.selected);
        const std::uint16_t id = before ? before->id : 0;
        const int moves = before ? before->moves : 0;
        done = ApplyAction(ctx_, action);
        const Unit* after = ctx_.FindUnit(id);
        // A false attack still counts as done if the attacker is gone or its moves changed; with
        // no selected unit (id 0) it stays a refusal.
        if (!done)
            done = id != 0 && (!after || after->moves != moves);
    } else {
        done = ApplyAction(ctx_, action);
    }
    // Every action counts in actions_; a refusal is also counted and marked on the log line just
    // pushed.
    if (!done) {
        ++refusals_;
        if (log_)
            log_->back() += "  # refused";
    }
    return done;
}

bool TurnActor::Do(Verb verb, std::vector<int> numbers, int direction, Category category) {
    return Do(Action{verb, std::move(numbers), direction, category});
}

bool TurnActor::SelectUnit(const Unit& unit) {
    // A pending attack or go-to pick is escaped before selecting, and a unit already selected
    // costs no Select action.
    if (ctx_.play.attackSource || ctx_.play.gotoSource)
        Do(Verb::Escape);
    if (ctx_.play.selected == unit.id)
        return true;
    return Do(Verb::Select, {unit.id});
}

bool TurnActor::FoundBase(int x, int y) {
    return Do(Verb::Cursor, {x, y}) && Do(Verb::Base);
}

bool TurnActor::StepUnit(const Unit& unit, int x, int y) {
    // DirectionTo returns -1 when the target is not a neighbour; nothing is then selected or
    // stepped, and no refusal is counted.
    const int direction = DirectionTo(ctx_.doc, unit.x, unit.y, x, y);
    if (direction < 0 || !SelectUnit(unit))
        return false;
    return Do(Verb::Step, {}, direction);
}

bool TurnActor::AttackCell(const Unit& attacker, int x, int y) {
    if (!SelectUnit(attacker))
        return false;
    const bool done = Do(Verb::Attack, {x, y});
    // The escape runs whether or not the attack succeeded, so no attack pick stays open for the
    // next action.
    Do(Verb::Escape);
    return done;
}

bool TurnActor::Stay(const Unit& unit) {
    return SelectUnit(unit) && Do(Verb::Stay);
}

// The eight directions are tried in order, and the first whose StepCell lands on the target is
// returned.
int DirectionTo(const CCorvane95Map& map, int fromX, int fromY, int toX, int toY) {
    for (int d = 0; d < 8; ++d) {
        const auto s = map.StepCell(fromX, fromY, d);
        if (s.ok && s.x == toX && s.y == toY)
            return d;
    }
    return -1;
}

} // namespace corvane
