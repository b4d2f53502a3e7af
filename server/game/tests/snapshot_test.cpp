// Snapshots: a game restored from one continues exactly, so the journal of calls after it, replayed on
// the restored game, reaches the same game byte for byte; a damaged snapshot is refused whole.
#include "server_scene.h"

#include "base/errors.h"
#include "game/model/unit_types.h"
#include "game/rules/base_rules.h"

#include <algorithm>

namespace corvane {
namespace {

using test::ClientSeat;

constexpr std::uint32_t kNow = 1'700'000'000;

// One call of the journal the lead keeps: enough to make it again on another copy of the game.
struct Call {
    enum Kind { Join, Stream, Line, Record, EndTurn, NextTurn } kind;
    int slot = 0;
    std::string text;
    std::vector<std::uint8_t> record;
    std::uint32_t now = 0;
};

// Makes the call again; what a line or a record gave.
ApplyResult Replay(AuthoritativeGame& game, const Call& c) {
    switch (c.kind) {
    case Call::Join:
        game.Join(c.text, c.now);
        break;
    case Call::Stream:
        game.StreamFor(c.slot);
        break;
    case Call::Line:
        return game.ApplyLine(c.slot, c.text);
    case Call::Record:
        return game.ApplyRecord(c.slot, c.record);
    case Call::EndTurn:
        game.EndTurn(c.slot);
        break;
    case Call::NextTurn:
        game.StartNextTurn(c.now);
        break;
    }
    return {true, {}};
}

// Two players found their bases and play a few turns on Borelia, their clients' messages journaled.
class JournaledGame {
public:
    JournaledGame()
        : game(AuthoritativeGame::Create(test::TestOptions(), std::string(CORVANE_GAME_DIR) + "/Borelia.Map",
                                         CORVANE_DATA_DIR, kNow, 11)) {}

    void Run(const Call& c) {
        const ApplyResult result = Replay(*game, c);
        EXPECT_TRUE(result.applied) << c.text << ": " << result.why;
        journal.push_back(c);
    }
    // A player's turn: fetch, turn start, the actions, everything sent delivered.
    void Turn(int slot, const std::vector<std::string>& actions) {
        ClientSeat client(CORVANE_DATA_DIR);
        client.Open(game->StreamFor(slot));
        journal.push_back({Call::Stream, slot});
        client.StartTurn();
        for (const auto& a : actions)
            client.Act(a);
        for (const auto& m : client.TakeSent())
            Run(m.IsRecord() ? Call{Call::Record, slot, {}, m.record} : Call{Call::Line, slot, m.line});
        Run({Call::EndTurn, slot});
    }
    // A cell of the battlefield that takes a base, searched from the given corner.
    std::string BaseCell(int fromX, int fromY) const {
        const auto& doc = game->Doc();
        for (int y = fromY; y < doc.height; ++y)
            for (int x = fromX; x < doc.width; ++x)
                if (CheckBasePlace(doc, x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        return "0,0";
    }

    std::unique_ptr<AuthoritativeGame> game;
    std::vector<Call> journal;
};

TEST(Snapshot, TheJournalReplayedOnARestoredGameReachesTheSameGame) {
    JournaledGame j;
    j.Run({Call::Join, 0, "Anna", {}, kNow + 1});
    j.Run({Call::Join, 1, "Bernd", {}, kNow + 2});
    j.Turn(0, {"cursor " + j.BaseCell(20, 20), "base", "buy 11", "buy 13", "select", "step e"});
    j.Turn(1, {"cursor " + j.BaseCell(80, 80), "base", "buy 14", "select", "step w", "undo"});
    j.Run({Call::NextTurn, 0, {}, {}, kNow + 3600});

    const auto snapshot = j.game->Snapshot();
    const std::size_t played = j.journal.size();
    EXPECT_EQ(AuthoritativeGame::Restore(snapshot, CORVANE_DATA_DIR)->Snapshot(), snapshot);

    j.Turn(0, {"next", "step s", "step s", "buy 12", "radar"});
    j.Turn(1, {"next", "step n", "offer 0 20"});
    j.Run({Call::NextTurn, 0, {}, {}, kNow + 7200});
    j.Turn(0, {"accept 1", "next", "step e"});

    const auto restored = AuthoritativeGame::Restore(snapshot, CORVANE_DATA_DIR);
    for (std::size_t i = played; i < j.journal.size(); ++i)
        Replay(*restored, j.journal[i]);
    EXPECT_EQ(restored->Snapshot(), j.game->Snapshot());
    EXPECT_EQ(restored->Doc().turnNumber, 2);
    EXPECT_GT(restored->Doc().objects.Size(), 4u);
}

TEST(Snapshot, ADamagedSnapshotIsRefusedWhole) {
    JournaledGame j;
    j.Run({Call::Join, 0, "Anna", {}, kNow});
    j.Turn(0, {"cursor " + j.BaseCell(20, 20), "base", "buy 11"});
    const auto good = j.game->Snapshot();
    auto damaged = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    int n = 0;
    for (const auto& bytes : {
             damaged([](auto& b) { b[0] = 'X'; }),             // not a snapshot
             damaged([](auto& b) { b[4] = 3; }),               // a version we do not know
             damaged([](auto& b) { b.resize(b.size() / 2); }), // cut short
             damaged([](auto& b) { b.push_back(0); }),         // something behind it
             damaged([](auto& b) { b[6] = 0xFF; }),            // the settings' length
             damaged([](auto& b) {                             // the game stream inside
                 const std::string magic = "CVG4";
                 b[std::search(b.begin(), b.end(), magic.begin(), magic.end()) - b.begin() + 3] = '5';
             }),
             std::vector<std::uint8_t>{},
         }) {
        ++n;
        EXPECT_THROW(AuthoritativeGame::Restore(bytes, CORVANE_DATA_DIR), FormatError) << "damage " << n;
    }
}

} // namespace
} // namespace corvane
