// Computer players on the shipped battlefields: no refused action, games that end, the same game from
// the same seed.
#include "base/byte_stream.h"
#include "game/ai/ai_match.h"
#include "game/formats/game_stream.h"
#include "game/play/local_game.h"
#include "game/play/local_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

const std::vector<std::string> kShippedMaps = {"Aldrich.Map", "Blizzard.Map", "Borelia.Map",
                                               "Doxora.Map",  "Islander.Map", "PikesPeak.Map"};

MatchSetup MatchOn(const std::string& map, std::vector<AiLevel> levels, std::uint32_t seed, int maxTurns) {
    return {map, CORVANE_GAME_DIR, std::move(levels), seed, maxTurns};
}

std::vector<std::uint8_t> SavedBytes(CCorvane95Doc& doc) {
    MemorySink sink;
    SerializeGame(doc, sink);
    return sink.Bytes();
}

class ShippedMap : public testing::TestWithParam<std::string> {};

// Every action a computer player makes passes the rules, and nothing reaches a person: 200 computer
// turns of every level on each battlefield.
TEST_P(ShippedMap, TwoHundredTurnsWithoutARefusal) {
    AiMatch match(MatchOn(GetParam(), {AiLevel::Easy, AiLevel::Medium, AiLevel::Hard, AiLevel::Random}, 3,
                          kMaxMatchTurns));
    int turns = 0;
    while (turns < 200 && match.PlayTurn())
        ++turns;
    const MatchResult result = match.Result();
    EXPECT_TRUE(turns == 200 || !result.byScore) << "stopped after " << turns << " turns";
    for (const SeatResult& seat : result.seats) {
        EXPECT_EQ(seat.refusals, 0) << AiLevelName(seat.level);
        EXPECT_GT(seat.actions, 0) << AiLevelName(seat.level);
    }
    EXPECT_EQ(match.user.reached, 0);
}

// A game of computer players ends: one player left, or the turn limit with a winner by score.
TEST_P(ShippedMap, AGameRunsToItsEnd) {
    AiMatch match(MatchOn(GetParam(), {AiLevel::Hard, AiLevel::Easy}, 5, 40));
    const MatchResult result = match.Run();
    ASSERT_GE(result.winner, 0);
    if (result.byScore) {
        EXPECT_EQ(result.rounds, 40);
        for (const SeatResult& seat : result.seats)
            EXPECT_LE(seat.score, result.seats[static_cast<std::size_t>(result.winner)].score);
    } else {
        EXPECT_EQ(FinishedWinner(match.doc), result.winner + 1);
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(match.doc.PlayerAt(p).IsDead(), p != result.winner);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, testing::ValuesIn(kShippedMaps),
                         [](const auto& p) { return p.param.substr(0, p.param.find('.')); });

// Each game on a thread of its own: the route search keeps tables per thread, and which of two equally
// cheap routes it takes depends on when they were drawn, so a game is replayed from a fresh thread, as
// every cvtool run is.
TEST(ComputerPlayer, TheSameSeedPlaysTheSameGame) {
    auto play = [](std::uint32_t seed) {
        std::vector<std::uint8_t> bytes;
        std::thread([&] {
            AiMatch match(MatchOn("Aldrich.Map", {AiLevel::Hard, AiLevel::Medium, AiLevel::Easy}, seed, 12));
            match.Run();
            bytes = SavedBytes(match.doc);
        }).join();
        return bytes;
    };
    const auto first = play(11);
    EXPECT_EQ(first, play(11));
    EXPECT_NE(first, play(12));
}

// A seat a person left to the computer: the player marks itself automated, founds its base and buys.
TEST(ComputerPlayer, TakesOverAPersonsSeat) {
    CCorvane95Doc doc;
    SeededRandom random(4);
    FixedClock clock(1700000000);
    CountingUserPort user;
    OfflineLink offline;
    SilentReportPort reports;
    PlaySession ctx(doc, {user, offline, reports}, random, clock);
    doc.LoadNameFiles(CORVANE_GAME_DIR);
    CreateLocalGame(doc, {random, clock}, "Doxora.Map", {"Anna", "Bernd"}, CORVANE_GAME_DIR);
    EndLocalTurn(ctx);
    const int shownBefore = user.reached; // the hand-over to a person
    ASSERT_FALSE(ctx.Me().IsAutomated());

    const AiTurnReport report = ComputerPlayer(AiLevel::Medium, 1).PlayTurn(ctx);
    EXPECT_TRUE(ctx.Me().IsAutomated());
    EXPECT_TRUE(ctx.Me().HasBase());
    EXPECT_EQ(report.refusals, 0);
    EXPECT_LT(ctx.Me().Money(), 225); // its first units
    EXPECT_GE(ctx.Me().Money(), kMoneyReserve);
    EXPECT_EQ(user.reached, shownBefore);
}

} // namespace
} // namespace corvane
