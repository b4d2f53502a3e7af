// The local turn cycle: rotation, turn start, economy, tips and the end of the game.
#include "game/play/local_turn.h"
#include "game/play/route_commands.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/city_commands.h"
#include "game/play/diplomacy_commands.h"
#include "game/play/record_sending.h"
#include "game/rules/city_economy.h"
#include "game/rules/mine_rules.h"
#include "game/rules/turn_economy.h"
#include "protocol/object_records.h"

#include <algorithm>

namespace corvane {
namespace {

// The progress bar moves once every 50 objects passed, not once per object.
constexpr int kProgressStep = 50;
// Only the first three starving cities get their own message; beyond that, only the summary count
// is shown.
constexpr int kStarvingMessages = 3;

std::string NameOf(const CCorvane95Doc& doc, int slot) {
    return Cp1252ToUtf8(doc.PlayerAt(slot).Name());
}

bool OwnsAnything(const CCorvane95Doc& doc, int slot) {
    for (const auto& o : doc.objects)
        if (o.owner == slot)
            return true;
    return false;
}

// Messages to a player other than the one whose turn it is, unless nobody sits at it.
void TellPlayer(PlaySession& ctx, int slot, int id) {
    if (!ctx.doc.PlayerAt(slot).IsAutomated())
        ctx.User().ShowMessage(id, {NameOf(ctx.doc, slot)});
}

void ShowWipedOut(PlaySession& ctx, int slot) {
    if (ctx.doc.PlayerAt(slot).IsAutomated())
        return;
    ctx.User().PlaySound("FIN.WAV");
    TellPlayer(ctx, slot, str::kWipedOut);
    // The dead dialog names the wiped-out slot itself, which need not be the player whose turn it
    // is.
    ctx.User().OpenDialog({DialogKind::Dead, 0, 0, slot});
}

CityReportRow ReportRow(const City& city, const EconomyStep& step, int oldFood) {
    CityReportRow row;
    row.cityId = city.id;
    // For example, a step population of 12 is shown as 120 inhabitants.
    row.inhabitants = step.population * 10;
    row.taxRate = city.taxRate;
    row.food = step.food;
    row.foodDelta = step.food - oldFood;
    row.income = step.income;
    row.ghostTown = IsGhostTown(step);
    row.starving = step.food < 0;
    row.cells[0] = Cp1252ToUtf8(city.Name());
    row.cells[1] = row.ghostTown ? FormatString(str::kGhosts) : std::to_string(row.inhabitants);
    // The over-tax text replaces the percentage only when the step reports over-taxing and the
    // rate is above 60; otherwise the cell shows, for example, "70%".
    row.cells[2] = step.overTaxed && city.taxRate > 60 ? FormatString(str::kTaxTooHigh)
                                                       : std::to_string(city.taxRate) + "%";
    if (row.starving)
        row.cells[3] = FormatString(str::kStarving);
    else
        row.cells[3] = std::to_string(step.food) + "t " +
                       (row.foodDelta > 0   ? "+"
                        : row.foodDelta < 0 ? "-"
                                            : "");
    row.cells[4] = step.income == 0 ? FormatString(str::kNoIncome) : std::to_string(step.income) + "$";
    return row;
}

// What a mine gives this turn, reckoned without touching it.
int MineYield(const Mine& mine) {
    // A mine without an assigned truck yields nothing.
    if (!(mine.mineFlags & kMineTruckAssigned))
        return 0;
    const int factory = (mine.mineFlags & kMineFactory) ? 1 : 0;
    // At most 9 units of the amount count, plus 1 for a factory, plus 1 always. For example,
    // amount 12 with a factory gives (9+1+1) = 11 times the cargo's worth.
    return (std::min<int>(9, mine.amount) + factory + 1) * CargoWorth(MineCargoKind(mine.type));
}

std::string Caption(int turns, bool preview) {
    // "Today" appears only in a preview of zero turns; the turn's own report with 0 turns gets the
    // numbered caption instead.
    if (turns == 0 && preview)
        return FormatString(str::kToday);
    if (turns == 1)
        return FormatString(str::kYesterday);
    return FormatString(str::kTurnsCaption, {std::to_string(turns)});
}

// One city's row of the report, with the messages its figures call for.
void ReportCity(PlaySession& ctx, CityReport& report, const City& city, const EconomyStep& step,
                int oldFood) {
    CityReportRow row = ReportRow(city, step, oldFood);
    if (row.ghostTown)
        ctx.Message(str::kGhostTown, {row.cells[0]});
    // Every starving city is counted, even when its message is no longer shown; the count later
    // drives the summary message.
    if (row.starving && ++report.starvingCities <= kStarvingMessages)
        ctx.Message(str::kCityStarves, {row.cells[0]});
    report.rows.push_back(std::move(row));
}

// The turn's economy as the rules run it, shown as it goes: each city sent and reported after its
// step, the progress advanced over the objects.
class EconomyShown final : public TurnEconomyListener {
public:
    EconomyShown(PlaySession& ctx, CityReport& report)
        : ctx_(ctx), report_(report), progress_(ctx.Interactive()) {}
    // Called by ApplyTurnEconomy for each object it passes; counted_ runs across the whole turn.
    void ObjectPassed() override {
        if (progress_ && ++counted_ % kProgressStep == 0)
            ctx_.User().ProgressAdvance(kProgressStep);
    }
    void CityStepped(City& city, const EconomyStep& step, int oldFood) override {
        // The city is sent after its step, so the server gets the updated state.
        SendCity(ctx_, city);
        if (step.factoryCompleted)
            ctx_.Message(str::kFactoryFinished, {Cp1252ToUtf8(city.Name())});
        ReportCity(ctx_, report_, city, step, oldFood);
    }

private:
    PlaySession& ctx_;
    CityReport& report_;
    bool progress_;
    int counted_ = 0;
};

// The economy in both forms: the turn's (apply) and the preview's, which reckons copies and changes
// nothing.
CityReport Economy(PlaySession& ctx, int turns, bool apply) {
    CCorvane95Doc& doc = ctx.doc;
    const int player = ctx.Player();
    CityReport report;
    report.preview = !apply;
    report.turns = turns;
    if (!apply)
        report.title = FormatString(str::kExpectedIncome);
    report.caption = Caption(turns, !apply);

    if (apply) {
        // Progress is shown only in an interactive session, with the object count as its total.
        const bool progress = ctx.Interactive();
        if (progress)
            ctx.User().ProgressBegin(str::kUpdatingUnits, static_cast<int>(doc.objects.Size()));
        EconomyShown shown(ctx, report);
        // The rules change the document here; EconomyShown fills the report rows as each city is
        // stepped.
        const TurnEconomy economy = ApplyTurnEconomy(doc, player, turns, &shown);
        if (report.starvingCities > 1)
            ctx.Message(str::kCitiesStarving, {std::to_string(report.starvingCities)});
        report.cityIncome = economy.cityIncome;
        report.citySum = economy.citySum;
        report.mineSum = economy.mineSum;
        report.total = economy.total;
        // Research is completed before the money is paid out.
        CompleteResearch(ctx);
        ctx.Earn(report.total);
        if (report.total > 0)
            ctx.Sound("FRIC.WAV");
        if (progress)
            ctx.User().ProgressEnd();
        return report;
    }

    for (auto& o : doc.objects) {
        if (o.owner != player || o.Kind() != ObjectKind::City || !IsCityType(o.type))
            continue;
        auto& city = static_cast<City&>(o);
        // The preview steps a copy of each own city, so the real city, its food and the document
        // stay unchanged.
        City copy;
        copy.CopyStateFrom(city);
        const EconomyStep step = RunCityEconomy(copy, doc);
        report.citySum += step.income;
        // The old food is read as a signed byte, so a stored 250 counts as -6. The food change is
        // measured against the real city, not the copy.
        ReportCity(ctx, report, city, step, static_cast<std::int8_t>(city.food));
    }
    for (auto& o : doc.objects)
        if (o.owner == player && o.Kind() == ObjectKind::Mine)
            report.mineSum += MineYield(static_cast<Mine&>(o));
    if (report.starvingCities > 1)
        ctx.Message(str::kCitiesStarving, {std::to_string(report.starvingCities)});
    // cityIncome keeps the raw sum; citySum is then replaced by the floored value.
    report.cityIncome = report.citySum;
    report.citySum = CitySumAfterFloor(ctx.Me(), report.citySum);
    // A preview of zero turns still reckons one. For example, turns 0, mines 30 and cities 20 give
    // a total of 50.
    report.total = std::max(turns, 1) * (report.mineSum + report.citySum);
    return report;
}

// The rules leave an automated seat's economy to whoever operates it. Without a server that is this
// computer: a computer player sits there, and its cities and mines pay as a person's do.
bool EconomyDueHere(const PlaySession& ctx, int player) {
    const CCorvane95Doc& doc = ctx.doc;
    const PlayerRecord& me = doc.PlayerAt(player);
    // The rules' own test comes first; the offline computer-player case only adds seats it leaves
    // out.
    if (TurnEconomyDue(doc, player))
        return true;
    // No economy runs for a dead seat, on turn 0, or when no turn has passed since the seat's last
    // start.
    return !ctx.Online() && me.IsAutomated() && !(me.Status() & kStatusDeadA) && doc.turnNumber != 0 &&
           TurnsSinceLastStart(doc, player) > 0;
}

bool BaseGuarded(const CCorvane95Doc& doc, int player) {
    const GameObject* base = nullptr;
    // When a player has several base units, the last one in the object list is the one checked.
    for (const auto& o : doc.objects)
        if (o.type == kTypeBase && o.owner == player && o.Kind() == ObjectKind::Unit)
            base = &o;
    if (!base)
        return true; // no base to guard
    for (const auto& o : doc.objects)
        if (&o != base && o.x == base->x && o.y == base->y)
            return true;
    return false;
}

void Tips(PlaySession& ctx) {
    const auto& me = ctx.Me();
    const int turn = ctx.doc.turnNumber;
    // At most one tip is given per turn start, in this order. A player with a base gets no tip in
    // turns 3 to 6.
    if (!me.HasBase())
        ctx.Tip(str::kTipWelcome);
    else if (turn <= 2)
        ctx.Tip(str::kTipEarlyTurns);
    else if (turn > 6 && !BaseGuarded(ctx.doc, ctx.Player()))
        ctx.Tip(str::kTipBaseUnprotected);
}

// The hot-seat rotation: the next player who still has something to play with.
void Rotate(PlaySession& ctx, TurnOutcome& outcome) {
    CCorvane95Doc& doc = ctx.doc;
    const int start = doc.localPlayer;
    // Each slot is looked at once per round; two rounds without a taker mean nobody is left (a game
    // whose current slot is not a player at all would otherwise turn forever).
    const int guard = 2 * doc.playerCount + 2;
    bool found = false;
    for (int step = 0; step < guard; ++step) {
        // Passing the last slot wraps to slot 0. Each wrap adds one round of game time and one
        // turn, and is counted in the outcome.
        doc.localPlayer = static_cast<std::uint8_t>(doc.localPlayer + 1);
        if (doc.localPlayer >= doc.playerCount) {
            doc.localPlayer = 0;
            doc.turnTime += kSecondsPerRound;
            doc.turnNumber = static_cast<std::uint8_t>(doc.turnNumber + 1);
            ++outcome.roundsPassed;
        }
        const int p = doc.localPlayer;
        // Coming back to the player who ended the turn means every other seat was passed over, so
        // that player is declared the winner.
        if (p == start) {
            outcome.lastOneLeft = true;
            ctx.Message(str::kYouWon, {NameOf(doc, p)});
            found = true;
            break;
        }
        PlayerRecord& record = doc.PlayerAt(p);
        // A seat that has not placed its base yet still takes its turn, as does any seat that owns
        // an object.
        if (!record.HasBase() || OwnsAnything(doc, p)) {
            found = true;
            break;
        }
        // A seat already marked dead B is passed over silently; the first time such a seat is
        // found, it is marked, the status is sent and the seat is recorded as wiped out.
        if (record.Status() & kStatusDeadB)
            continue;
        record.SetStatus(record.Status() | kStatusDeadB);
        ctx.SendStatus();
        outcome.wipedOut.push_back(p);
        ShowWipedOut(ctx, p);
    }
    // When the guard runs out with no taker, the turn returns to the starting seat, if that seat
    // is still a valid slot.
    if (!found && start < doc.playerCount)
        doc.localPlayer = static_cast<std::uint8_t>(start);
    const int now = doc.localPlayer;
    // Only a person's seat gets the your-turn message and counts as a hand-over; the entry report
    // goes out for every seat.
    if (!doc.PlayerAt(now).IsAutomated()) {
        ctx.User().ShowMessage(str::kYourTurn, {NameOf(doc, now)});
        outcome.handOver = true;
    }
    ctx.ReportAll("IDS_ENTERSGAME," + doc.PlayerAt(now).Name());
}

} // namespace

TurnOutcome EndLocalTurn(PlaySession& ctx) {
    CCorvane95Doc& doc = ctx.doc;
    TurnOutcome outcome;
    outcome.previousPlayer = doc.localPlayer;
    // The end-of-game hook is installed only once and captures ctx by reference, so it is valid
    // only while this session lives.
    if (!ctx.endOfGameCheck)
        ctx.endOfGameCheck = [&ctx] { EndOfGameCheck(ctx); };
    // A server game cannot run a local end of turn; the outcome asks to close the game, and no
    // turn start follows.
    if (doc.gameOptions & kGameOptionServerGame) {
        ctx.User().ShowText("Closing NetGame: lost connection!");
        outcome.closeGame = true;
        return outcome;
    }
    // With no players, the outcome is returned without any turn start.
    if (doc.playerCount == 0)
        return outcome;
    if (doc.playerCount > 1) {
        Rotate(ctx, outcome);
    } else {
        doc.localPlayer = 0;
        // A single player's game time does not advance until the base stands.
        if (ctx.Me().HasBase()) {
            doc.turnTime += kSecondsPerRound;
            doc.turnNumber = static_cast<std::uint8_t>(doc.turnNumber + 1);
            outcome.roundsPassed = 1;
        }
    }
    RunTurnStart(ctx, outcome);
    return outcome;
}

void RunTurnStart(PlaySession& ctx, TurnOutcome& outcome) {
    CCorvane95Doc& doc = ctx.doc;
    const int player = ctx.Player();
    outcome.player = player;
    // The new player starts with nothing chosen; the last player's marks are not his. The cursor
    // stays: at one computer the hand-over has already put it where the new player left his map.
    if (outcome.previousPlayer != player)
        ctx.play.StartTurn();
    ctx.TurnChanged();
    PlayerRecord& me = ctx.Me();

    if ((me.Status() & kStatusDeadA) && !me.IsAutomated()) {
        // The dead B mark and its status message are sent once; the dead picture is shown at every
        // turn start of a dead person's seat.
        if (!(me.Status() & kStatusDeadB)) {
            me.SetStatus(me.Status() | kStatusDeadB);
            ctx.SendStatus();
        }
        outcome.deadAtStart = true;
        ShowWipedOut(ctx, player);
    }

    if (EconomyDueHere(ctx, player)) {
        // The turns are counted before the last-turn stamp below overwrites the stored turn;
        // stamping first would give 0.
        outcome.report = RunTurnEconomy(ctx, TurnsSinceLastStart(doc, player));
        // With their moves back, units under a standing goto order walk on.
        outcome.routesWalked = ContinueRoutes(ctx);
    }

    me.SetLastTurn(doc.turnNumber);
    me.SetTimeStamp(doc.turnTime);
    outcome.fetchMail = true;

    if (!(me.Status() & kStatusDeadA)) {
        DiplomacyStep(ctx);
        // The game hints are shown only on turn 0, in an interactive session, and only when they
        // are longer than 3 bytes.
        if (doc.turnNumber == 0 && doc.Hints().size() > 3 && ctx.Interactive())
            ctx.User().ShowText(Cp1252ToUtf8(doc.Hints()));
        Tips(ctx);
        // The question is asked only interactively; a yes clears the capitulation and sends the
        // new status.
        if ((me.Status() & kStatusCapitulated) && ctx.Interactive() && ctx.Ask(str::kAskLeaveCapitulation)) {
            me.SetStatus(static_cast<std::uint16_t>(me.Status() & ~kStatusCapitulated));
            ctx.SendStatus();
        }
    }
    outcome.victory = EndOfGameCheck(ctx);
    ctx.Status(str::kHaveFun);
}

CityReport RunTurnEconomy(PlaySession& ctx, int turns) {
    return Economy(ctx, turns, true);
}

CityReport PreviewIncome(PlaySession& ctx) {
    return Economy(ctx, TurnsSinceLastStart(ctx.doc, ctx.Player()), false);
}

bool EndOfGameCheck(PlaySession& ctx) {
    CCorvane95Doc& doc = ctx.doc;
    // No victory check runs with one player or fewer, or while localPlayer is not a valid slot.
    if (doc.playerCount <= 1 || doc.localPlayer >= doc.playerCount)
        return false;
    if (doc.gameOptions & kGameOptionAlliance) {
        // In an alliance game, a nonzero settings byte B[3] blocks the check. Otherwise, the check
        // waits until the player count reaches settings byte B[0].
        if (doc.settings.bytesB[3] > 0)
            return false;
    } else if (doc.playerCount < doc.settings.bytesB[0]) {
        return false;
    }
    const int me = ctx.Player();
    PlayerRecord& mine = ctx.Me();
    auto allied = [&](int p) { return mine.RelationTo(p) == Relation::Allied; };
    std::vector<int> standing; // opponents not gone
    bool allHarmless = true;
    for (int p = 0; p < doc.playerCount; ++p) {
        if (p == me)
            continue;
        const auto& r = doc.PlayerAt(p);
        if (r.IsDead())
            continue;
        standing.push_back(p);
        // An opponent is harmless only when he has capitulated or is allied with this player.
        if (!(r.Status() & kStatusCapitulated) && !allied(p))
            allHarmless = false;
    }
    // The early win is offered only online, after turn 3, to a living player whose remaining
    // opponents are all harmless.
    if (!standing.empty() && allHarmless && ctx.Online() && doc.turnNumber > 3 && !mine.IsDead() &&
        ctx.Ask(str::kAskWinNow)) {
        for (int p : standing) {
            const std::string name = doc.PlayerAt(p).Name();
            ctx.server.SendLine("KILL " + name);
            std::string shown;
            if (ctx.replies)
                for (std::string line = ctx.replies->ReadLine(); line != "[END]";
                     line = ctx.replies->ReadLine())
                    shown += (shown.empty() ? "" : "\r\n") + line;
            ctx.User().ShowText(Cp1252ToUtf8(shown));
            doc.PlayerAt(p).SetStatus(doc.PlayerAt(p).Status() | kStatusDeadB);
        }
        for (auto& o : doc.objects)
            if (o.owner != me && !(o.owner < kPlayerSlots && allied(o.owner))) {
                o.owner = static_cast<std::uint8_t>(me);
                doc.ObjectChanged(o);
            }
        // Clearing the list lets the victory below go ahead.
        standing.clear();
    }
    // The finished mark is ours only in a game without a server; a server game's byte E is the server's.
    const bool local = !ctx.Online();
    // No victory is shown while an opponent stands, while this player is dead, or when a local
    // game already has a winner.
    if (!standing.empty() || mine.IsDead() || (local && FinishedWinner(doc) != 0))
        return false;
    if (doc.gameOptions & kGameOptionNoVictory)
        return false;
    // A local game stores slot + 1, so 0 keeps meaning no winner; an online game tells the server
    // with IWIN instead.
    if (local)
        doc.settings.byteE = static_cast<std::uint8_t>(me + 1);
    else
        ctx.server.SendLine("IWIN");
    ctx.Dialog({DialogKind::Victory, 0, 0, me});
    return true;
}

} // namespace corvane
