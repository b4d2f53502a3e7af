// The base, buying, selling, staying, holding and undoing as the person does them: the check, the
// question, the change of the game, the sound and what goes to the server.
#include "game/play/base_commands.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

// Moves the play cursor to the object's cell and centres the user's view on the same cell.
void ShowCell(PlaySession& ctx, const GameObject& o) {
    ctx.play.cursorX = o.x;
    ctx.play.cursorY = o.y;
    ctx.User().CentreOn(o.x, o.y);
}

// Cycles through the player's own base units, remembering shown ids in visitedBases. With bases A
// and B, the first call shows A, the second shows B, and the third finds both visited, so it
// clears the set, marks A and shows A again. Returns false only when the player owns no base unit.
bool ShowNextBase(PlaySession& ctx) {
    std::vector<GameObject*> bases;
    for (auto& o : ctx.doc.objects)
        if (o.owner == ctx.Player() && o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            bases.push_back(&o);
    if (bases.empty())
        return false;
    for (GameObject* b : bases) {
        if (!ctx.play.visitedBases.contains(b->id)) {
            ctx.play.visitedBases.insert(b->id);
            ShowCell(ctx, *b);
            return true;
        }
    }
    ctx.play.visitedBases.clear();
    ctx.play.visitedBases.insert(bases.front()->id);
    ShowCell(ctx, *bases.front());
    return true;
}

// Earning or paying tells the windows only when money changed hands.
void MoneyMoved(PlaySession& ctx, int amount) {
    if (amount != 0)
        ctx.MoneyChanged();
}

} // namespace

// There are three cases, in order. If the player already has a base, the next base is shown.
// Otherwise, if a base unit of the player's already stands in the document, it is shown and only
// the status mark is set and sent. Otherwise a new base is founded at the cursor after the check
// and the question. A failed check is told to the user; declining the question returns false with
// nothing changed.
bool EstablishBase(PlaySession& ctx) {
    auto& me = ctx.Me();
    if (me.HasBase())
        return ShowNextBase(ctx);
    for (auto& o : ctx.doc.objects) {
        if (o.owner == ctx.Player() && o.type == kTypeBase && o.Kind() == ObjectKind::Unit) {
            // A base the server placed: show it and take the mark.
            ShowCell(ctx, o);
            me.SetStatus(me.Status() | kStatusBaseEstablished);
            ctx.SendStatus();
            return true;
        }
    }
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    if (auto v = CheckEstablishBase(ctx.doc, ctx.Player(), x, y); !v) {
        ctx.Refuse(v);
        return false;
    }
    if (!ctx.Ask(str::kAskBase))
        return false;
    Unit& base = ApplyEstablishBase(ctx.doc, ctx.Player(), x, y);
    SendUnit(ctx, base);
    ctx.SendStatus();
    ctx.Sound(sound::kEstablish);
    ctx.Dialog({DialogKind::Base, base.id});
    return true;
}

// The session's Allows decides whether the verdict lets the purchase go on, so this test can
// differ from the plain truth of the verdict used elsewhere. The money notice uses the unit's
// cost, so a zero-cost type sends no notice.
Unit* BuyUnit(PlaySession& ctx, int type, int x, int y) {
    if (auto v = CheckBuyUnit(ctx.doc, ctx.Player(), type, x, y); !ctx.Allows(v)) {
        ctx.Refuse(v);
        return nullptr;
    }
    Unit& unit = ApplyBuyUnit(ctx.doc, ctx.Player(), type, x, y);
    MoneyMoved(ctx, UnitCost(type));
    ctx.Command(Cmd::BuyUnit, {unit.id, type, x, y});
    // The horn belongs to the purchase, so every way of buying a ship sounds it.
    if (IsNavy(type))
        ctx.Sound(sound::kShipHorn);
    return &unit;
}

// The selected unit may be null; it is passed unchanged to the check, which decides. Unlike a
// bought unit, the flag goes out both as a BuyUnit command and as its own record.
Unit* PostFlag(PlaySession& ctx) {
    Unit* dozer = ctx.Selected();
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    if (auto v = CheckPostFlag(ctx.doc, ctx.Player(), dozer, x, y); !ctx.Allows(v)) {
        ctx.Refuse(v);
        return nullptr;
    }
    Unit& flag = ApplyPostFlag(ctx.doc, ctx.Player(), x, y);
    MoneyMoved(ctx, UnitCost(kTypeFlag));
    ctx.Status(str::kFlagPosted);
    ctx.Command(Cmd::BuyUnit, {flag.id, kTypeFlag, x, y});
    SendUnit(ctx, flag);
    return &flag;
}

// AskToBuy carries both the check and the question. Online with a reply reader, the command goes
// out first and exactly one reply line is awaited. Any reply other than "OK" is shown to an
// interactive player and aborts before the game is changed. Offline, or without a reader, the
// radar is applied directly.
bool BuyRadar(PlaySession& ctx) {
    if (!ctx.AskToBuy(CheckBuyRadar(ctx.doc, ctx.Player()), str::kAskRadar))
        return false;
    if (ctx.Online()) {
        ctx.Command(Cmd::BuyRadar, {});
        if (ctx.replies) {
            const std::string reply = ctx.replies->ReadLine();
            if (reply != "OK") {
                if (ctx.Interactive())
                    ctx.User().ShowText(reply);
                return false;
            }
        }
    }
    ApplyBuyRadar(ctx.doc, ctx.Player());
    ctx.MoneyChanged();
    return true;
}

bool SellUnit(PlaySession& ctx, Unit& unit) {
    // A refused sale returns false without telling the user, unlike the other purchases.
    if (auto v = CheckSellUnit(ctx.doc, ctx.Player(), &unit); !v)
        return false;
    if (!ctx.Ask(str::kAskSell, {Num(SellPrice(unit))}))
        return false;
    // The id is taken before the sale and used for everything after it.
    const std::uint16_t id = unit.id;
    MoneyMoved(ctx, ApplySellUnit(ctx.doc, ctx.Player(), unit));
    // Selling the selected unit ends any mode built on it, and an undo step for it is dropped so
    // Undo cannot refer to a sold unit.
    if (ctx.play.selected == id)
        ctx.play.ClearModes();
    if (ctx.play.undo && ctx.play.undo->id == id)
        ctx.play.undo.reset();
    ctx.Sound(sound::kCrush);
    ctx.Command(Cmd::SellUnit, {id});
    return true;
}

void Stay(PlaySession& ctx, Unit& unit) {
    unit.moves = 10;
    ctx.play.selected = 0;
    SendUnit(ctx, unit);
}

void Hold(PlaySession& ctx, Unit& unit) {
    // Bit 0x01 is flipped. Only setting it deselects the unit; clearing it keeps the selection.
    // The sound and the unit record follow in both cases.
    unit.unitFlags ^= 0x01;
    if (unit.unitFlags & 0x01)
        ctx.play.selected = 0;
    ctx.Sound(sound::kSelect);
    SendUnit(ctx, unit);
}

bool Undo(PlaySession& ctx) {
    if (!ctx.play.undo)
        return false;
    // The step is copied because the optional is reset before the command is built from its
    // values.
    const UndoStep step = *ctx.play.undo;
    if (!CheckUndoMove(ctx.doc, ctx.Player(), step.id))
        return false;
    ApplyUndoMove(ctx.doc, *ctx.FindUnit(step.id), step.x, step.y, step.moves, step.carrier);
    ctx.play.undo.reset();
    ctx.Command(Cmd::UndoMove, {step.id, step.x, step.y, step.moves, step.carrier});
    return true;
}

} // namespace corvane
