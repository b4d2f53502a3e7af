// One player slot of a game, stored and sent as its 64 raw bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

enum PlayerStatus : std::uint16_t {
    kStatusBaseEstablished = 0x01,
    kStatusRadar = 0x02,
    kStatusDeadA = 0x04,
    kStatusDeadB = 0x08,
    kStatusBaseHidden = 0x10,
    kStatusCapitulated = 0x20,
    kStatusAutomated = 0x80,
};

// Diplomatic state toward another player; its text is string 62277 + value.
enum class Relation : std::uint8_t {
    Neutral = 0,
    PeaceTreaty = 1,
    PeaceOffer = 2,
    AcceptPeace = 3,
    RejectPeace = 4,
    WarDeclared = 5,
    War = 6,
    Rebel = 7,
    Rebellion = 8,
    Allied = 9,
};
inline constexpr int kRelationTextId = 62277;

class PlayerRecord {
public:
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kNameSize = 20;

    std::array<std::uint8_t, kSize> bytes{};

    std::string Name() const; // Windows-1252, up to the NUL
    void SetName(std::string_view name);

    std::int32_t Money() const;
    void SetMoney(std::int32_t v);
    std::uint32_t TimeStamp() const;
    void SetTimeStamp(std::uint32_t v);
    std::uint8_t LandTech() const { return bytes[28]; }
    std::uint8_t NavyTech() const { return bytes[29]; }
    std::uint8_t AirTech() const { return bytes[30]; }
    void SetLandTech(std::uint8_t v) { bytes[28] = v; }
    void SetNavyTech(std::uint8_t v) { bytes[29] = v; }
    void SetAirTech(std::uint8_t v) { bytes[30] = v; }
    std::uint8_t LandResearch() const { return bytes[31]; }
    std::uint8_t NavyResearch() const { return bytes[32]; }
    std::uint8_t AirResearch() const { return bytes[33]; }
    void SetLandResearch(std::uint8_t v) { bytes[31] = v; }
    void SetNavyResearch(std::uint8_t v) { bytes[32] = v; }
    void SetAirResearch(std::uint8_t v) { bytes[33] = v; }
    std::uint16_t Status() const;
    void SetStatus(std::uint16_t v);
    Relation RelationTo(int player) const { return static_cast<Relation>(bytes[36 + player]); }
    void SetRelationTo(int player, Relation r) { bytes[36 + player] = static_cast<std::uint8_t>(r); }
    std::uint8_t AmountTo(int player) const { return bytes[46 + player]; }
    void SetAmountTo(int player, std::uint8_t v) { bytes[46 + player] = v; }
    std::uint16_t UnitsLost() const;
    void SetUnitsLost(std::uint16_t v);
    std::uint16_t UnitsDestroyed() const;
    void SetUnitsDestroyed(std::uint16_t v);
    std::uint8_t DefaultTax() const { return bytes[60]; }
    void SetDefaultTax(std::uint8_t v) { bytes[60] = v; }
    std::uint8_t LastTurn() const { return bytes[61]; }
    void SetLastTurn(std::uint8_t v) { bytes[61] = v; }

    bool IsDead() const { return Status() & (kStatusDeadA | kStatusDeadB); }
    bool HasBase() const { return Status() & kStatusBaseEstablished; }
    bool IsAutomated() const { return Status() & kStatusAutomated; }
    // The level a computer player at this seat plays at (its level's number + 1), 0 for a person. Kept in
    // byte 62, which the game itself never writes, so saved games and servers carry it along untouched.
    std::uint8_t ComputerLevel() const { return bytes[62]; }
    void SetComputerLevel(std::uint8_t v) { bytes[62] = v; }

    // A player joining a game: everything but bytes 62-63 starts afresh.
    void Reset(std::string_view name, std::uint32_t now);
};

} // namespace corvane
