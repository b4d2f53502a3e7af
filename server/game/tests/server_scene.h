// Scenes for the server's tests: a game laid out with the rules tests' helpers and taken over by the
// server, clients that read it and play, and what they sent delivered to the server.
#pragma once

#include "game/testing/client_seat.h"
#include "protocol/object_records.h"
#include "server/game/authoritative_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::test {

inline NewGameOptions TestOptions() {
    NewGameOptions o;
    o.name = "Probe";
    o.battlefield = "Borelia";
    return o;
}

// RulesGame's three players (Adler, Bär, Chen; $1000 each, their bases marked, turn 10) on its grass map.
struct ServerScene {
    RulesGame g;
    std::unique_ptr<AuthoritativeGame> game;

    AuthoritativeGame& Serve(const NewGameOptions& options = TestOptions()) {
        MemorySink out;
        SerializeGame(g.doc, out);
        game = AuthoritativeGame::Adopt(options, out.Bytes(), CORVANE_DATA_DIR);
        return *game;
    }
    const CCorvane95Doc& Doc() const { return game->Doc(); }
    const GameObject* Object(std::uint16_t id) const { return Doc().objects.FindById(id); }
    const Unit& UnitOf(std::uint16_t id) const { return static_cast<const Unit&>(*Object(id)); }
};

// Hands the server what a client sent, in order; the results in the same order.
inline std::vector<ApplyResult> Deliver(AuthoritativeGame& game, int slot, const std::vector<Sent>& sent) {
    std::vector<ApplyResult> results;
    for (const Sent& s : sent) {
        if (s.IsRecord())
            results.push_back(game.ApplyRecord(slot, s.record));
        else if (s.line == "IWIN")
            results.push_back(game.Win(slot));
        else
            results.push_back(game.ApplyLine(slot, s.line));
    }
    return results;
}

// Every message taken; a refusal names its message and why.
inline void ExpectAllApplied(const std::vector<Sent>& sent, const std::vector<ApplyResult>& results) {
    ASSERT_EQ(sent.size(), results.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_TRUE(results[i].applied)
            << (sent[i].IsRecord() ? "a record" : sent[i].line) << ": " << results[i].why;
}

// The game as it stands, for comparing two copies: the players' records and every object in list order.
inline std::vector<std::uint8_t> StateBytes(const CCorvane95Doc& doc) {
    std::vector<std::uint8_t> out;
    for (const auto& p : doc.players)
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    for (const auto& o : doc.objects) {
        const auto r = ObjectRecord(o);
        out.insert(out.end(), r.begin(), r.end());
    }
    out.insert(out.end(), doc.tiles.begin(), doc.tiles.end());
    out.push_back(doc.turnNumber);
    return out;
}

} // namespace corvane::test
