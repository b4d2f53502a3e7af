// A small game for the rules tests: a flat map, two or three players, a recording server link, scripted
// answers and randomness, and a port that writes down everything the player would see and hear.
#pragma once

#include "game/testing/test_support.h"

#include "game/model/corvane95_doc.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/local_game.h"
#include "game/play/play_session.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace corvane::test {

// Writes every call down, one line each ("message 61248", "status 62235", "sound PINPON.WAV",
// "ask 61314", "dialog 0 17", "combat 5 9"), and answers questions from a script (default Yes). The
// changes the game tells the windows are kept apart, in the order they came.
class ScriptedUser final : public UserPort {
public:
    // Message, ask and status go through Log, so their arguments are also kept in calls.
    void ShowMessage(int id, const std::vector<std::string>& args) override { Log("message", id, args); }
    void ShowText(const std::string& text) override { log.push_back("text " + text); }
    // Answers are taken from the front of the queue, and Yes is given once it runs out. With
    // answers {false}, the first question gets No and the second gets Yes.
    bool Ask(int id, const std::vector<std::string>& args) override {
        Log("ask", id, args);
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowStatus(int id, const std::vector<std::string>& args) override { Log("status", id, args); }
    void ShowStatusText(const std::string& text) override { log.push_back("statustext " + text); }
    void PlaySound(const std::string& file) override { log.push_back("sound " + file); }
    // The dialog kind is logged as its integer value, followed by the object id.
    void OpenDialog(const DialogRequest& r) override {
        log.push_back("dialog " + std::to_string(static_cast<int>(r.kind)) + " " +
                      std::to_string(r.objectId));
    }
    // The whole report is kept in combats, and only the two ids go to the log.
    void ShowCombat(const CombatReport& c) override {
        combats.push_back(c);
        log.push_back("combat " + std::to_string(c.attackerId) + " " + std::to_string(c.defenderId));
    }
    void GameChanged(const GameChange& change) override { changes.push_back(change); }
    // Heard compares with GameChange's equality, in the order the changes arrived.
    bool Heard(const GameChange& change) const {
        return std::find(changes.begin(), changes.end(), change) != changes.end();
    }
    // The arguments of the first call logged as entry ("ask 61325"); empty when there was none.
    std::vector<std::string> Args(const std::string& entry) const {
        // Only the first matching entry counts. After two calls logged as "ask 61314", this
        // returns the first call's arguments.
        for (const auto& [e, a] : calls)
            if (e == entry)
                return a;
        return {};
    }
    // Saw needs an exact match of the whole entry; SawPrefix only needs the start.
    bool Saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    bool SawPrefix(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& e) { return e.starts_with(prefix); });
    }

    std::vector<std::string> log;
    // The pairs in calls come only from Log. Text, status text, sound, dialog and combat entries
    // appear in log but never in calls.
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    std::deque<bool> answers;
    std::vector<CombatReport> combats;
    std::vector<GameChange> changes;

private:
    // The entry string is built once and reused for calls, so keys given to Args match the log
    // lines exactly.
    void Log(const char* what, int id, const std::vector<std::string>& args) {
        log.push_back(std::string(what) + " " + std::to_string(id));
        calls.emplace_back(log.back(), args);
    }
};

class RecordingReports final : public ReportPort {
public:
    // Each report is stored as "recipients|line".
    void Report(const std::string& recipients, const std::string& line) override {
        lines.push_back(recipients + "|" + line);
    }
    void SendMail(const std::string& sender, const std::string& recipients, const std::string& subject,
                  const std::vector<std::string>& body) override {
        // A mail keeps only the number of lines in its body, not their text.
        mails.push_back(sender + "|" + recipients + "|" + subject + "|" + std::to_string(body.size()));
    }
    bool Has(const std::string& entry) const {
        return std::find(lines.begin(), lines.end(), entry) != lines.end();
    }
    std::vector<std::string> lines;
    std::vector<std::string> mails;
};

// Player 0 "Adler" is local, player 1 "Bär" (as Windows-1252) the opponent, player 2 "Chen" a third.
struct RulesGame {
    CCorvane95Doc doc;
    RecordingLink link{ConnectionState::InGame};
    ScriptedRandom random;
    ScriptedUser user;
    RecordingReports reports;
    FixedClock clock{1'000'000'000};
    // Members are built in declaration order, so doc, link, random, user, reports and clock all
    // exist before ctx is built from them.
    PlaySession ctx{doc, {user, link, reports}, random, clock};
    SetupSources Sources() { return {random, clock}; }

    explicit RulesGame(int width = 24, int height = 24, TileCode tile = 0, bool wrapEw = false,
                       bool wrapNs = false) {
        MakeFlatMap(doc, width, height, tile, wrapEw, wrapNs);
        doc.playerCount = 3;
        const char* names[] = {"Adler", "B\xE4r", "Chen"};
        for (int i = 0; i < 3; ++i) {
            doc.players[i].Reset(names[i], 1000);
            doc.players[i].SetStatus(kStatusBaseEstablished);
            doc.players[i].SetMoney(1000);
        }
        doc.localPlayer = 0;
        doc.cityNames.SetNames({"Kieselau", "Mardorf", "Ostwehr"});
        // A nonzero turn number satisfies the first condition of TurnEconomyDue.
        doc.turnNumber = 10;
    }

    PlayerRecord& P(int i) { return doc.PlayerAt(i); }
    // The strength overrides what CreateUnit set. It is cast to a byte, so values above 255 wrap
    // around.
    Unit& AddUnit(int owner, int type, int x, int y, int strength = 8) {
        Unit& u = CreateUnit(doc, owner, type, x, y);
        u.strength = static_cast<std::uint8_t>(strength);
        return u;
    }
    // Every city gets type 1, strength 8, tax rate 50 and the fixed name "Ostwehr", whatever is in
    // cityNames. The population is stored in 16 bits.
    City& AddCity(int owner, int x, int y, std::uint8_t flags = 0, int population = 200) {
        auto c = std::make_unique<City>();
        c->type = 1;
        c->owner = static_cast<std::uint8_t>(owner);
        c->x = static_cast<std::uint8_t>(x);
        c->y = static_cast<std::uint8_t>(y);
        c->strength = 8;
        c->cityFlags = flags;
        c->population = static_cast<std::uint16_t>(population);
        c->taxRate = 50;
        c->SetName("Ostwehr");
        return static_cast<City&>(*doc.AddObject(std::move(c)));
    }
    Mine& AddMine(int owner, int type, int x, int y, int amount = 1) {
        auto m = std::make_unique<Mine>();
        m->type = static_cast<std::uint8_t>(type);
        m->owner = static_cast<std::uint8_t>(owner);
        m->x = static_cast<std::uint8_t>(x);
        m->y = static_cast<std::uint8_t>(y);
        m->strength = 8;
        m->amount = static_cast<std::uint8_t>(amount);
        return static_cast<Mine&>(*doc.AddObject(std::move(m)));
    }
    // The relation is set in both directions, so a and b always agree.
    void Relate(int a, int b, Relation r) {
        P(a).SetRelationTo(b, r);
        P(b).SetRelationTo(a, r);
    }
    // The text lines sent, without the ones that merely report state ("UPDSTAT").
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const auto& l : link.lines)
            if (!l.starts_with("UPDSTAT"))
                out.push_back(l);
        return out;
    }
    bool Sent(const std::string& line) const {
        return std::find(link.lines.begin(), link.lines.end(), line) != link.lines.end();
    }
    bool SentPrefix(const std::string& prefix) const {
        return std::any_of(link.lines.begin(), link.lines.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    }
    // Counts each offset where the seven bytes "UPDUNIT" appear in everything sent; the literal's
    // terminator is never compared. Fewer than 7 bytes gives 0.
    int RecordsSent() const {
        int n = 0;
        for (std::size_t i = 0; i + 7 <= link.bytes.size(); ++i)
            if (std::equal(link.bytes.begin() + static_cast<std::ptrdiff_t>(i),
                           link.bytes.begin() + static_cast<std::ptrdiff_t>(i) + 7, "UPDUNIT"))
                ++n;
        return n;
    }
};

} // namespace corvane::test
