// A player's client of an online game, for the server's tests: it reads the game the server sends, runs
// the turn start as the client's first paint does, plays action lines (the `cvtool act` vocabulary) and
// keeps what it sent, lines and records, in the order they went out.
#pragma once

#include "game/testing/rules_game.h"

#include "base/byte_stream.h"
#include "game/formats/game_stream.h"
#include "game/play/action_vocabulary.h"
#include "game/play/local_turn.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {

// One line or one object record, as it went to the server.
struct Sent {
    std::string line;
    std::vector<std::uint8_t> record;
    bool IsRecord() const { return !record.empty(); }
};

class OrderedLink final : public ServerLink {
public:
    ConnectionState State() const override { return ConnectionState::InGame; }
    void SendLine(const std::string& line) override { sent.push_back({line, {}}); }
    void SendBytes(std::span<const std::uint8_t> bytes) override {
        sent.push_back({{}, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
    std::vector<Sent> sent;
};

class ClientSeat {
public:
    // The name lists come from dataDir; draws feed the session's chance (fights, founding), then zeros.
    explicit ClientSeat(const std::string& dataDir, std::initializer_list<int> draws = {}) : random(draws) {
        doc.LoadNameFiles(dataDir);
    }

    // The game as "GETGAME" delivers it; what was chosen and selected before is gone.
    void Open(std::span<const std::uint8_t> stream) {
        MemorySource in(stream);
        SerializeGame(doc, in);
        ctx.play = PlayState{};
    }
    // The first paint's turn start: the economy when it is due, the diplomacy, the end-of-game check.
    TurnOutcome StartTurn() {
        TurnOutcome outcome;
        outcome.previousPlayer = doc.localPlayer;
        RunTurnStart(ctx, outcome);
        return outcome;
    }
    // One action line; throws ActionError for a line that is no action.
    bool Act(std::string_view line) { return ApplyAction(ctx, ParseAction(line)); }
    std::vector<Sent> TakeSent() { return std::exchange(link.sent, {}); }

    CCorvane95Doc doc;
    OrderedLink link;
    ScriptedRandom random;
    ScriptedUser user;
    RecordingReports reports;
    FixedClock clock{1'000'000'000};
    PlaySession ctx{doc, {user, link, reports}, random, clock};
};

} // namespace corvane::test
