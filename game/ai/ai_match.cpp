// Matches of computer players.
#include "game/ai/ai_match.h"

#include "game/model/unit_types.h"
#include "game/play/local_game.h"
#include "game/play/local_turn.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace corvane {
namespace {

// Game time starts at a fixed moment, so the same seed stores the same bytes.
constexpr std::uint32_t kMatchEpoch = 1700000000;

} // namespace

int Score(const CCorvane95Doc& doc, int player) {
    const PlayerRecord& me = doc.PlayerAt(player);
    if (me.IsDead())
        return 0;
    // Debt counts as nothing and money scores a tenth: 1234 dollars gives 123.
    long score = std::max(0, me.Money()) / 10;
    for (const auto& o : doc.objects) {
        if (o.owner != player)
            continue;
        // A city of 730 inhabitants adds 50 + 73 = 123; objects typed above kTypeFlag count as
        // units, so one of cost 200 at strength 40 adds 200 * 40 / 80 = 100.
        if (o.Kind() == ObjectKind::City)
            score += 50 + static_cast<const City&>(o).population / 10;
        else if (o.Kind() == ObjectKind::Mine)
            score += 30;
        else if (o.type > kTypeFlag)
            score += UnitCost(o.type) * o.strength / 80;
    }
    return static_cast<int>(score);
}

// ctx_ takes references to doc, user, offline_, reports_, random_ and clock_; all are declared
// before it, so they are built before ctx_ is.
AiMatch::AiMatch(const MatchSetup& setup)
    : setup_(setup), random_(setup.seed), clock_(kMatchEpoch),
      ctx_(doc, {user, offline_, reports_}, random_, clock_) {
    if (setup.levels.size() < 2 || setup.levels.size() > kPlayerSlots)
        throw std::invalid_argument("a match takes 2 to 10 computer players");
    if (setup.maxTurns < 1 || setup.maxTurns > kMaxMatchTurns)
        throw std::invalid_argument("a match lasts 1 to " + std::to_string(kMaxMatchTurns) + " turns");
    doc.LoadNameFiles(setup.dataDirectory);
    std::vector<std::string> names;
    // Seat i is named after its level and its 1-based place, e.g. "Mittel 2"; players_ and seats_
    // are later indexed by doc.localPlayer in this same order.
    for (std::size_t i = 0; i < setup.levels.size(); ++i) {
        names.push_back(std::string(AiLevelName(setup.levels[i])) + " " + std::to_string(i + 1));
        players_.emplace_back(setup.levels[i], setup.seed);
        seats_.push_back({setup.levels[i]});
    }
    CreateLocalGame(doc, {random_, clock_}, setup.mapPath, names, setup.dataDirectory);
    for (int p = 0; p < doc.playerCount; ++p)
        doc.PlayerAt(p).SetStatus(static_cast<std::uint16_t>(doc.PlayerAt(p).Status() | kStatusAutomated));
    // Runs the first turn start, so the seat PlayTurn reaches has a started turn, as
    // ComputerPlayer::PlayTurn requires.
    EndLocalTurn(ctx_);
}

bool AiMatch::Over() const {
    return FinishedWinner(doc) != 0 || doc.turnNumber >= setup_.maxTurns;
}

bool AiMatch::PlayTurn() {
    if (Over())
        return false;
    const int p = doc.localPlayer;
    SeatResult& seat = seats_[static_cast<std::size_t>(p)];
    const auto start = std::chrono::steady_clock::now();
    const AiTurnReport report = players_[static_cast<std::size_t>(p)].PlayTurn(ctx_);
    // Only the computer player's own work is timed; the hand-over below is not counted.
    seat.turnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++seat.turns;
    seat.actions += report.actions;
    seat.refusals += report.refusals;
    // Once a winner exists the turn is not ended, so the finished game stays as it stands.
    if (FinishedWinner(doc) == 0)
        EndLocalTurn(ctx_);
    return !Over();
}

MatchResult AiMatch::Run() {
    while (PlayTurn()) {
    }
    return Result();
}

MatchResult AiMatch::Result() const {
    MatchResult r;
    r.rounds = doc.turnNumber;
    r.seats = seats_;
    int best = -1;
    for (int p = 0; p < static_cast<int>(seats_.size()); ++p) {
        SeatResult& s = r.seats[static_cast<std::size_t>(p)];
        s.score = Score(doc, p);
        s.dead = doc.PlayerAt(p).IsDead();
        // Only a strictly higher score takes the lead, so on equal scores the lower seat wins.
        if (best < 0 || s.score > r.seats[static_cast<std::size_t>(best)].score)
            best = p;
    }
    // FinishedWinner gives the winning player plus one, and 0 while nobody has won.
    if (FinishedWinner(doc) != 0) {
        r.winner = FinishedWinner(doc) - 1;
    } else {
        r.winner = best;
        r.byScore = true;
    }
    return r;
}

} // namespace corvane
