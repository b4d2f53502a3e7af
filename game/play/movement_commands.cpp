// A unit's step as the person or a computer player makes it: refusals told with their sounds, the undo
// step, records for the server, a hidden base announced, trucks meeting their mine or a city, and the
// special cell entered.
#include "game/play/movement_commands.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/attack_commands.h"
#include "game/play/mine_commands.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"
#include "game/play/special_cell_commands.h"

namespace corvane {
namespace {

constexpr const char* kNoMovesLeft = "Diese Einheit hat keine Züge mehr übrig!";
constexpr const char* kRadarCrew = "*Your Radar Crew";

// The undo step records the unit's cell, moves and carrier from before the step.
void SaveUndo(PlaySession& ctx, const Unit& u) {
    ctx.play.undo = UndoStep{u.id, u.x, u.y, u.moves, u.carrier};
}

// Only the terrain refusal sounds the lower "Pinpon".
Verdict WithSound(Verdict verdict) {
    verdict.sound = verdict.stringId == str::kCannotGoThere ? sound::kPinponLower : sound::kPinpon;
    return verdict;
}

// Each unit that the rules moved is sent, which includes passengers moving with a carrier.
void SendMoved(PlaySession& ctx, const std::vector<Unit*>& moved) {
    for (Unit* u : moved)
        SendUnit(ctx, *u);
}

void AnnounceHiddenBase(PlaySession& ctx) {
    auto& me = ctx.Me();
    ctx.Sound(sound::kFinish);
    ctx.Message(str::kPorcupineStar);
    ctx.SendStatus();
    // The news goes out in the game's own code page, line by line.
    const std::string text = Utf8ToCp1252(FormatString(str::kNewsBaseLost, {Cp1252ToUtf8(me.Name())}));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The text is split at CRLF. For example, "A\r\nB" gives "A" and "B", and a trailing CRLF
    // gives an empty last line. An empty text still gives one line, so front() always has a line
    // to read.
    while (start <= text.size()) {
        auto end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // The first line becomes the subject, and the rest are the mail body sent to all players.
    const std::string subject = lines.front();
    lines.erase(lines.begin());
    ctx.reports.SendMail(kRadarCrew, kAllPlayers, subject, lines);
}

// After a move into an own structure: trucks meet their mine or sell in a city.
void EnteredStructure(PlaySession& ctx, std::uint16_t unitId) {
    // The unit is looked up by id, because the step may already have removed it.
    Unit* u = ctx.FindUnit(unitId);
    if (!u || u->type != kTypeTruck)
        return;
    GameObject* mine = nullptr;
    bool city = false;
    for (auto& o : ctx.doc.objects) {
        if (o.owner != ctx.Player() || o.x != u->x || o.y != u->y)
            continue;
        // When several own mines share the cell, the last one in the object list is the one used.
        if (o.Kind() == ObjectKind::Mine)
            mine = &o;
        if (o.Kind() == ObjectKind::City)
            city = true;
    }
    if (mine) {
        const auto& m = static_cast<const Mine&>(*mine);
        // The mine dialog opens only for a mine that still has ore and no assigned truck.
        if (m.amount > 0 && !(m.mineFlags & kMineTruckAssigned))
            ctx.Dialog({DialogKind::Mine, m.id, u->id});
        // The dialog may have changed or removed the truck, so it is looked up again. A truck left
        // with strength 0 is removed, and it does not go on to sell.
        u = ctx.FindUnit(unitId);
        if (u && u->strength == 0) {
            ctx.doc.RemoveObject(u);
            return;
        }
    }
    if (u && city)
        SellOre(ctx, *u);
}

} // namespace

void MoveUnitTo(PlaySession& ctx, Unit& unit, int x, int y) {
    SendMoved(ctx, ApplyMoveUnitTo(ctx.doc, unit, x, y));
}

bool MoveStep(PlaySession& ctx, Unit& unit, int x, int y) {
    const int player = ctx.Player();
    const StepCheck step = CheckStep(ctx.doc, player, unit, x, y);
    // Having no moves left is shown only as status text, with no sound; every other refusal goes
    // through Refuse with its sound.
    if (!step.verdict) {
        if (step.noMovesLeft)
            ctx.StatusText(kNoMovesLeft);
        else
            ctx.Refuse(WithSound(step.verdict));
        return false;
    }
    const std::uint16_t id = unit.id;
    switch (step.kind) {
    case StepKind::Attack: {
        GameObject* target = ctx.doc.objects.FindById(step.targetId);
        if (!target)
            return false;
        // Attack can remove the attacker, so the unit is looked up by id again afterwards.
        const bool taken = Attack(ctx, unit, *target);
        Unit* u = ctx.FindUnit(id);
        if (!u)
            return false;
        // Only a taken target lets the unit move into the cell; either way, the attack ends this
        // unit's stepping.
        if (taken) {
            SaveUndo(ctx, *u);
            SendMoved(ctx, ApplyStep(ctx.doc, player, *u, x, y, step).moved);
            if ((u = ctx.FindUnit(id)) != nullptr)
                EnterSpecialCell(ctx, *u);
        } else {
            SendUnit(ctx, *u);
        }
        return false;
    }
    case StepKind::Place: {
        // Placing saves no undo step and ends the stepping.
        const StepOutcome placed = ApplyStep(ctx.doc, player, unit, x, y, step);
        SendMoved(ctx, placed.moved);
        if (placed.baseHidden)
            AnnounceHiddenBase(ctx);
        return false;
    }
    case StepKind::Board: {
        SaveUndo(ctx, unit);
        const StepOutcome boarded = ApplyStep(ctx.doc, player, unit, x, y, step);
        SendMoved(ctx, boarded.moved);
        ctx.Sound(sound::kBoard);
        // With the option set, the selection passes to the carrier that was boarded.
        if (ctx.options.selectAfterLoad)
            ctx.play.selected = step.targetId;
        return boarded.more;
    }
    case StepKind::IntoStructure: {
        SaveUndo(ctx, unit);
        const StepOutcome entered = ApplyStep(ctx.doc, player, unit, x, y, step);
        SendMoved(ctx, entered.moved);
        EnteredStructure(ctx, id);
        if (Unit* u = ctx.FindUnit(id))
            EnterSpecialCell(ctx, *u);
        // Stepping goes on only while moves remain and the unit still exists after the structure
        // and special-cell handling.
        return entered.more && ctx.FindUnit(id);
    }
    case StepKind::Walk:
        break;
    }
    SaveUndo(ctx, unit);
    const StepOutcome walked = ApplyStep(ctx.doc, player, unit, x, y, step);
    SendMoved(ctx, walked.moved);
    // A walk can remove the unit too, which is why the result also checks that it still exists.
    EnterSpecialCell(ctx, unit);
    return walked.more && ctx.FindUnit(id);
}

} // namespace corvane
