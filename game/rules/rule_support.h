// What every rule works with besides the game itself: the outcome of a check, the money rule, unit
// categories, distances on a wrapping map, passengers and new units. Pure functions of the game state.
#pragma once

#include "game/model/corvane95_doc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// How a check refuses, so the caller can tell the player (or the server can tell nobody).
enum class Notice : std::uint8_t { None, Message, Status };

struct Verdict {
    bool allowed = true;
    int stringId = 0;
    Notice notice = Notice::None;
    const char* sound = nullptr;
    std::vector<std::string> args;
    // Refused for money alone: a play session may waive that for an automated player.
    bool lacksMoney = false;

    explicit operator bool() const { return allowed; }
    static Verdict Ok() { return {}; }
    static Verdict Silent() { return {false, 0, Notice::None, nullptr, {}}; }
    // The money rule's refusal, told the way the command tells it.
    static Verdict NoMoney(Verdict told) {
        told.lacksMoney = true;
        return told;
    }
    static Verdict Message(int id, std::vector<std::string> args = {}, const char* sound = nullptr) {
        return {false, id, Notice::Message, sound, std::move(args)};
    }
    static Verdict Status(int id, const char* sound = nullptr, std::vector<std::string> args = {}) {
        return {false, id, Notice::Status, sound, std::move(args)};
    }
};

// The money rule: a purchase always leaves this much in the treasury.
inline constexpr int kMoneyReserve = 25;
bool CanAfford(const PlayerRecord& player, int price);
// The money rule as the purchases tell it: Ok, or "not enough money" marked as a refusal for money alone.
Verdict CheckMoney(const PlayerRecord& player, int price);
// Pays a price from the player's treasury (a negative price is income).
void PayPrice(PlayerRecord& player, int price);
// What the player may spend now (never below 0).
int SpendableMoney(const PlayerRecord& player);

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
