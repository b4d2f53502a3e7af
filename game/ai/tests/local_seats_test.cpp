// Computer seats in a game at this computer: they play between the people's turns, and the person is
// handed the game as after any other player.
#include "base/clock.h"
#include "base/random_source.h"
#include "game/ai/local_seats.h"
#include "game/model/string_table.h"
#include "game/play/local_game.h"
#include "game/play/server_link.h"
#include "game/play/war_report.h"
#include "game/testing/rules_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Three seats on one battlefield: seat 0 stays a person, while seats 1 and 2 are switched to
// computer play below, so in every round the two computer seats must play, in order, before the
// turn comes back to seat 0.
TEST(LocalSeats, ComputerSeatsPlayBetweenThePeoplesTurns) {
    CCorvane95Doc doc;
    SeededRandom random(7);
    FixedClock clock(1700000000);
    doc.LoadNameFiles(CORVANE_GAME_DIR);
    CreateLocalGame(doc, {random, clock}, "Aldrich.Map", {"Anna", "Rechner", "Denker"}, CORVANE_GAME_DIR);
    for (const auto& [seat, level] : {std::pair{1, AiLevel::Easy}, {2, AiLevel::Hard}}) {
        PlayerRecord& record = doc.PlayerAt(seat);
        // A computer seat needs both the automated status bit, ORed in so the other status bits
        // stay, and a stored level; ComputerLevelOf reads that level back.
        record.SetStatus(static_cast<std::uint16_t>(record.Status() | kStatusAutomated));
        record.SetComputerLevel(StoredComputerLevel(level));
        EXPECT_EQ(ComputerLevelOf(record), level);
    }
    // Seat 0 has no automated bit, so it reads as having no level.
    EXPECT_EQ(ComputerLevelOf(doc.PlayerAt(0)), std::nullopt) << "a person";

    test::ScriptedUser user;
    OfflineLink offline;
    SilentReportPort reports;
    PlaySession ctx(doc, {user, offline, reports}, random, clock);
    std::vector<int> played;
    // A seat is recorded only when the callback reports it done, so played lists the finished
    // computer seats in the order they played.
    auto progress = [&](int p, bool done) {
        if (done)
            played.push_back(p);
    };

    // The first hand-over goes to Anna; nobody else plays before her.
    TurnOutcome out = PlayComputerSeats(ctx, EndLocalTurn(ctx), 1, progress);
    EXPECT_EQ(doc.localPlayer, 0);
    EXPECT_TRUE(played.empty());

    // Each round ends the person's turn, lets both computer seats play and hands the game back to
    // seat 0 with the your-turn message.
    for (int round = 0; round < 3; ++round) {
        user.log.clear();
        played.clear();
        out = PlayComputerSeats(ctx, EndLocalTurn(ctx), 1, progress);
        EXPECT_EQ(played, (std::vector<int>{1, 2})) << round;
        EXPECT_EQ(doc.localPlayer, 0);
        EXPECT_EQ(out.player, 0);
        EXPECT_EQ(out.previousPlayer, 0);
        EXPECT_TRUE(user.SawPrefix("message " + std::to_string(str::kYourTurn))) << "Anna is called";
    }
    // After three rounds both computer seats have founded a base, and the turn number has reached
    // 3.
    EXPECT_TRUE(doc.PlayerAt(1).HasBase());
    EXPECT_TRUE(doc.PlayerAt(2).HasBase());
    EXPECT_EQ(doc.turnNumber, 3);
}

} // namespace
} // namespace corvane
