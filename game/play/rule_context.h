// What every rule works with: the game, the local player, the map view's cursor and selection, the
// ports to the player, the server and the other players, and the outcome of a check.
#pragma once

#include "game/model/corvane95_doc.h"
#include "game/play/war_report.h"
#include "protocol/command_catalogue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace corvane {

// The registry options the rules read (section "Settings").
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

// The map view's state the rules act on. Objects are held by id, so a removed object simply stops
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
};

// Milliseconds for the path search's time guard; injected so tests can let time run out.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::uint64_t Milliseconds() = 0;
};

class SteadyTicks final : public TickSource {
public:
    std::uint64_t Milliseconds() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
};

// Replies to the few rule commands that have one ("KILL" lines up to "[END]", "BUYRADAR"'s "OK").
class ReplySource {
public:
    virtual ~ReplySource() = default;
    virtual std::string ReadLine() = 0;
};

// How a check refuses, so the caller can tell the player (or the server can tell nobody).
enum class Notice : std::uint8_t { None, Message, Status };

struct Verdict {
    bool allowed = true;
    int stringId = 0;
    Notice notice = Notice::None;
    const char* sound = nullptr;
    std::vector<std::string> args;

    explicit operator bool() const { return allowed; }
    static Verdict Ok() { return {}; }
    static Verdict Silent() { return {false, 0, Notice::None, nullptr, {}}; }
    static Verdict Message(int id, std::vector<std::string> args = {}, const char* sound = nullptr) {
        return {false, id, Notice::Message, sound, std::move(args)};
    }
    static Verdict Status(int id, const char* sound = nullptr, std::vector<std::string> args = {}) {
        return {false, id, Notice::Status, sound, std::move(args)};
    }
};

class RuleContext {
public:
    RuleContext(CCorvane95Doc& doc, ReportPort& reports, RuleOptions options = {});

    CCorvane95Doc& doc;
    ReportPort& reports;
    RuleOptions options;
    PlayState play;
    ReplySource* replies = nullptr;
    TickSource* ticks = &steadyTicks_;
    // The end-of-game test of the turn cycle, run after a player was killed.
    std::function<void()> endOfGameCheck;

    // The local player. Throws std::logic_error when the document has none.
    int Player() const;
    PlayerRecord& Me() const { return doc.players[static_cast<std::size_t>(Player())]; }
    bool Interactive() const { return !Me().IsAutomated(); }

    // Money: a purchase keeps $25 in reserve; an automated player skips the check.
    bool CanAfford(int price) const;
    void Pay(int price) { Earn(-price); }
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
    bool Online() const { return doc.Link().State() != ConnectionState::Closed; }
    void Command(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text = {});
    // "UPDSTAT" with the local player's record.
    void SendStatus();

    // Talking to other players: a report line to one player (by slot) or to all.
    void Report(int player, const std::string& line);
    void ReportAll(const std::string& line);

    // Lookups
    GameObject* Find(std::uint16_t id) const { return id ? doc.objects.FindById(id) : nullptr; }
    Unit* FindUnit(std::uint16_t id) const;
    Unit* Selected() const { return FindUnit(play.selected); }
    std::string UnitName(int type) const; // UTF-8, for messages

private:
    SteadyTicks steadyTicks_;
};

// Small helpers shared by the rule files.
inline std::uint8_t U8(int v) {
    return static_cast<std::uint8_t>(v);
}
inline std::string Num(long long v) {
    return std::to_string(v);
}
bool IsCityType(int type);
bool IsMineType(int type);
bool IsStructureType(int type); // 0-9: cities, mines, bases
bool IsArmy(int type);
bool IsNavy(int type);
bool IsAirForce(int type); // 37-43: the types that fly (36 moves as army)
bool IsTransport(int type);
bool IsInfantry(int type);
int TransportCapacity(int type);
// Distance in cells on one axis, across a joined edge when the map wraps on it and that is shorter.
int AxisDistance(int a, int b, int size, bool wraps);
// The larger of the two axis distances.
int CellDistance(const CCorvane95Map& map, int x0, int y0, int x1, int y1);
// Moves a new unit of a type starts a turn with.
std::uint8_t FreshMoves(int type);
// The units whose carrier is the transport's id; with nested, their passengers too (each unit once,
// so a damaged list with a carrier loop cannot hang us).
std::vector<Unit*> PassengersOf(const CCorvane95Doc& doc, std::uint16_t transportId, bool nested = false);
// Creates a unit of the player at a cell (strength 8, fresh moves) and adds it to the list; with id 0 it
// gets the next free id, otherwise the given one (the server takes over the client's ids).
Unit& CreateUnit(CCorvane95Doc& doc, int owner, int type, int x, int y, std::uint16_t id = 0);

} // namespace corvane
