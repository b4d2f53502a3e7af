// The view's commands as rule calls.
#include "rules_actions.h"
#include "command_ids.h"

#include "corvane95_view.h"
#include "ui_strings.h"

#include "game/model/unit_types.h"
#include "game/play/attack_commands.h"
#include "game/play/base_commands.h"
#include "game/play/movement_commands.h"
#include "game/play/next_unit.h"
#include "game/play/road_commands.h"
#include "game/play/route_commands.h"
#include "game/play/rule_sounds.h"
#include "game/rules/attack.h"
#include "game/rules/base_rules.h"
#include "game/rules/movement.h"
#include "game/rules/path_finding.h"

namespace corvane {
namespace {

// These are the only types for which ActAt may hand the selection to a passenger after a stop.
bool IsCarrier(int type) {
    return type == kTypeTransporter || type == kTypeCargo || type == kTypeHercule;
}

} // namespace

// Types below kTypeFlag never travel by route, whatever their speed; from kTypeFlag up, any type
// with a nonzero speed does.
bool TravelsByRoute(int type) {
    return type >= kTypeFlag && UnitTypeOf(type).speed > 0;
}

// Without a server, reports_ and ctx_ use offline_. The members are built in declaration order
// (offline_, random_, clock_, reports_, ctx_), so everything ctx_ refers to already exists when it
// is made.
RulesActions::RulesActions(CCorvane95Doc& doc, CCorvane95View& view, UserPort& user, std::uint32_t seed,
                           RuleOptions options, ReportPort* local, ServerLink* server, ReplySource* replies)
    : view_(view), random_(seed), reports_(server ? *server : offline_, local),
      ctx_(doc, {user, server ? *server : offline_, reports_}, random_, clock_, options) {
    ctx_.replies = replies;
}

// A selection counts only while the unit still exists and belongs to the player the view shows.
// Otherwise this returns null, which disables every unit command.
Unit* RulesActions::SelectedUnit() const {
    Unit* u = ctx_.FindUnit(ctx_.play.selected);
    return u && u->owner == view_.CurrentPlayer() ? u : nullptr;
}

bool RulesActions::Enabled(int command) const {
    // Every command is disabled while the local player lies outside the player slots.
    if (ctx_.doc.localPlayer >= kPlayerSlots)
        return false;
    const Unit* sel = SelectedUnit();
    switch (command) {
    case cmd::kEstablishBase: // base
    case cmd::kNextUnit:      // next unit
        return true;
    case cmd::kAttackMode:
        // Attack mode stays enabled while it is on, so it can be switched off even after the
        // selection is gone.
        return sel != nullptr || ctx_.play.attackSource != 0;
    case cmd::kGoTo:
        return ctx_.play.gotoSource != 0 || (sel && TravelsByRoute(sel->type));
    case cmd::kBuildRoad:
    case cmd::kPostFlag:
        return sel && sel->type == kTypeBulldozer;
    case cmd::kHold:
    case cmd::kSellUnit:
    case cmd::kStay:
        return sel != nullptr;
    case cmd::kUndo:
        return ctx_.play.undo.has_value();
    default:
        return false;
    }
}

bool RulesActions::Checked(int command) const {
    return (command == cmd::kAttackMode && ctx_.play.attackSource != 0) ||
           (command == cmd::kGoTo && ctx_.play.gotoSource != 0);
}

// Enabled runs first, so the hold, sell and stay cases, which dereference sel, always have a unit.
// The view is told after every enabled command, even one that did nothing.
bool RulesActions::Command(int command) {
    if (!Enabled(command))
        return false;
    bool done = true;
    Unit* sel = SelectedUnit();
    switch (command) {
    case cmd::kEstablishBase:
        done = EstablishBase(ctx_);
        break;
    case cmd::kNextUnit:
        done = NextUnit(ctx_) != nullptr;
        break;
    case cmd::kAttackMode:
        done = ToggleAttackMode(ctx_);
        break;
    case cmd::kGoTo:
        // A second goto press clears the mode. Starting goto clears attackSource, so this path
        // never leaves both modes set at once.
        if (ctx_.play.gotoSource) {
            ctx_.play.gotoSource = 0;
        } else if (sel && TravelsByRoute(sel->type)) {
            ctx_.play.gotoSource = sel->id;
            ctx_.play.attackSource = 0;
            ctx_.StatusText(UiText(ui::kChooseTarget));
        }
        break;
    case cmd::kBuildRoad:
        done = BuildRoad(ctx_);
        break;
    case cmd::kPostFlag:
        done = PostFlag(ctx_) != nullptr;
        break;
    // The route is cancelled first so the unit does not carry on along its old one.
    case cmd::kHold:
        CancelRoute(ctx_, sel->id);
        Hold(ctx_, *sel);
        break;
    case cmd::kSellUnit:
        done = SellUnit(ctx_, *sel);
        break;
    case cmd::kStay:
        CancelRoute(ctx_, sel->id);
        Stay(ctx_, *sel);
        break;
    case cmd::kUndo:
        done = Undo(ctx_);
        break;
    default:
        done = false;
        break;
    }
    view_.RuleRan();
    return done;
}

bool RulesActions::StepSelected(int x, int y) {
    Unit* unit = SelectedUnit();
    if (!unit || ctx_.doc.localPlayer >= kPlayerSlots)
        return false;
    // The id is kept because MoveStep may remove the unit. A unit gone afterwards counts as moved.
    // If it is blocked, the cursor goes back to the cell where it stands: a unit at (5,5) refused
    // (6,5) leaves the cursor on (5,5) and returns false.
    const std::uint16_t id = unit->id;
    CancelRoute(ctx_, id); // led by hand now
    MoveStep(ctx_, *unit, x, y);
    const Unit* after = ctx_.FindUnit(id);
    const bool moved = !after || (after->x == x && after->y == y);
    ctx_.play.cursorX = static_cast<std::uint8_t>(x);
    ctx_.play.cursorY = static_cast<std::uint8_t>(y);
    if (!moved && after) {
        ctx_.play.cursorX = after->x;
        ctx_.play.cursorY = after->y;
    }
    view_.RuleRan();
    return moved;
}

bool RulesActions::ActAt(int x, int y) {
    if (ctx_.doc.localPlayer >= kPlayerSlots)
        return false;
    bool handled = true;
    // Goto mode takes precedence over attack mode, which takes precedence over the selection.
    // gotoSource is cleared only when GoTo succeeds, so a refused target keeps the mode on.
    if (Unit* walker = ctx_.FindUnit(ctx_.play.gotoSource)) {
        if (GoTo(ctx_, *walker, x, y))
            ctx_.play.gotoSource = 0;
    } else if (ctx_.play.attackSource) {
        AttackCell(ctx_, x, y);
    } else if (Unit* sel = SelectedUnit()) {
        // Clicking with a selection and no mode deselects. If selectAfterStop is on, a carrier
        // hands the selection to its first passenger of at least kTypeFlag with more than 10
        // moves. A non-carrier plays the select sound, and a carrier without that option stays
        // silent.
        ctx_.play.selected = 0;
        if (IsCarrier(sel->type) && ctx_.options.selectAfterStop) {
            for (Unit* rider : PassengersOf(ctx_.doc, sel->id))
                if (rider->type >= kTypeFlag && rider->moves > 10) {
                    ctx_.play.selected = rider->id;
                    break;
                }
        } else if (!IsCarrier(sel->type)) {
            ctx_.Sound(sound::kSelect);
        }
    } else {
        // When there is nothing to act on, the view is not told.
        handled = false;
    }
    if (handled)
        view_.RuleRan();
    return handled;
}

bool RulesActions::StartGotoFromClick() {
    Unit* sel = SelectedUnit();
    if (!sel)
        return false;
    // A type that cannot travel by route, or a game with gotoIsDefault off, gets the pinpon sound
    // and no mode. On success the view is only repainted; it is not told through RuleRan.
    if (!TravelsByRoute(sel->type) || !ctx_.options.gotoIsDefault) {
        ctx_.Sound(sound::kPinpon);
        return false;
    }
    ctx_.play.gotoSource = sel->id;
    ctx_.play.attackSource = 0;
    view_.update();
    return true;
}

} // namespace corvane
