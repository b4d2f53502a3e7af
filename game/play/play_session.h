// A play session: one player's seat at a game. It holds what the game document does not: the random
// source, the clock, the ports to the person (or nobody), the server and the other players, the map
// view's cursor and selection, and the options. A person's client, cvtool and the tests make one with
// every part given; nothing here has a hidden default.
#pragma once

#include "base/clock.h"
#include "base/random_source.h"
#include "game/formats/route_orders_file.h"
#include "game/model/corvane95_doc.h"
#include "game/play/server_link.h"
#include "game/play/user_port.h"
#include "game/play/war_report.h"
#include "game/rules/rule_support.h"
#include "protocol/command_catalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvane {

// The registry options the session reads (section "Settings").
struct RuleOptions {
    bool tips = true;            // "bTips"
    bool selectAfterLoad = true; // "bSelectAfterLoad"
    bool selectAfterStop = true; // "bSelectAfterStop"
    bool gotoIsDefault = true;   // "bGotoIsDefault"
};

// The unit's state before its last step, for "Rückgängig".
struct UndoStep {
    std::uint16_t id;
    std::uint8_t x, y, moves;
    std::uint16_t carrier;
};

// The map view's state the commands act on. Objects are held by id, so a removed object simply stops
// being found; the transient marks are never stored.
struct PlayState {
    std::uint8_t cursorX = 0;
    std::uint8_t cursorY = 0;
    std::uint16_t selected = 0;     // the unit chosen for moving
    std::uint16_t attackSource = 0; // attack mode
    std::uint16_t gotoSource = 0;   // goto mode
    std::optional<UndoStep> undo;
    std::unordered_set<std::uint16_t> chosenUnits; // next unit
    std::uint16_t lastChosen = 0;
    std::unordered_set<std::uint16_t> visitedBases; // going to the base
    void ClearModes() { selected = attackSource = gotoSource = 0; }
    // A turn begins with nothing chosen and no marks; the cursor stays where the map is shown.
    void StartTurn() { *this = PlayState{cursorX, cursorY}; }
};

// Replies to the few commands that have one ("KILL" lines up to "[END]", "BUYRADAR"'s "OK").
class ReplySource {
public:
    virtual ~ReplySource() = default;
    virtual std::string ReadLine() = 0;
};

// Where a session reaches beyond the game: the person, the server, the other players.
struct PlayPorts {
    UserPort& user;
    ServerLink& server;
    ReportPort& reports;
};

class PlaySession final : public GameChangeListener {
public:
    PlaySession(CCorvane95Doc& doc, PlayPorts ports, RandomSource& random, Clock& clock,
                RuleOptions options = {});

    CCorvane95Doc& doc;
    ServerLink& server;
    ReportPort& reports;
    RandomSource& random;
    Clock& clock;
    RuleOptions options;
    PlayState play;
    ReplySource* replies = nullptr;
    TickSource* ticks = &steadyTicks_;
    // An automated player (status bit 0x80) buys without the money check; the server's check of the same
    // command never waives it.
    bool automatedSkipsMoneyCheck = true;
    // The end-of-game test of the turn cycle, run after a player was killed.
    std::function<void()> endOfGameCheck;
    // Goto orders beyond a turn's moves: the target each unit walks on toward at its owner's next turns.
    RouteTargets routes;

    // The person's side: an open dialog puts its own port in front while it stands (ReplaceUser gives
    // back the one it replaced).
    UserPort& User() const { return *user_; }
    UserPort* ReplaceUser(UserPort* port) { return std::exchange(user_, port); }

    // The local player. Throws std::logic_error when the document has none.
    int Player() const;
    PlayerRecord& Me() const { return doc.PlayerAt(Player()); }
    bool Interactive() const { return !Me().IsAutomated(); }

    // Money: the one money rule, waived for an automated player by the flag above.
    bool CanAfford(int price) const;
    // Whether a check's verdict lets the command go on here: allowed, or refused for money alone while
    // the money check is waived.
    bool Allows(const Verdict& verdict) const;
    // Passes a change of the game on to the person's windows. The session learns most changes itself
    // (money, the commands to the server, the records it sends); whoever makes it may also make it the
    // document's listener, so that every object put into or taken out of the game is heard of.
    void GameChanged(const GameChange& change) override;
    // A purchase after its check: a silent refusal ends it at once, then the question, then the money
    // (told, unless waived).
    bool AskToBuy(const Verdict& verdict, int question, const std::vector<std::string>& args = {});
    // Tells the person's windows that a command changed the local player's money.
    void MoneyChanged();
    // The turn went on or changed hands: the windows show the player whose turn it is.
    void TurnChanged();
    void Earn(int amount);

    // Talking to the player: nothing reaches an automated player.
    void Message(int id, const std::vector<std::string>& args = {});
    void Status(int id, const std::vector<std::string>& args = {});
    void StatusText(const std::string& text);
    void Sound(const char* file);
    void Tip(int id, const std::vector<std::string>& args = {});
    void Dialog(const DialogRequest& request);
    // Automated players are not asked: the action goes on.
    bool Ask(int id, const std::vector<std::string>& args = {});
    // Tells the player why a check refused (message or status text, and its sound).
    void Refuse(const Verdict& verdict);

    // Talking to the server: a text command goes out only while a connection exists.
    bool Online() const { return server.State() != ConnectionState::Closed; }
    void Command(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text = {});
    // "UPDSTAT" with the local player's record; the windows hear of it as a change of the turn.
    void SendStatus();
    // "UPDGRND" with a cell's tile, in a game only.
    void SendGround(int x, int y);

    // Talking to other players: a report line to one player (by slot) or to all.
    void Report(int player, const std::string& line);
    void ReportAll(const std::string& line);

    // Lookups
    GameObject* Find(std::uint16_t id) const { return id ? doc.objects.FindById(id) : nullptr; }
    Unit* FindUnit(std::uint16_t id) const;
    Unit* Selected() const { return FindUnit(play.selected); }
    std::string UnitName(int type) const; // UTF-8, for messages

private:
    UserPort* user_;
    SteadyTicks steadyTicks_;
};

// A seed nobody can guess, for every game that is opened or created; tests and `cvtool act --seed` pin
// theirs instead.
std::uint32_t FreshSeed();

} // namespace corvane
