// The game document: the battlefield plus everything that changes during a game: ten player slots,
// the objects, the turn counter, the options and the technology limits.
#pragma once

#include "base/byte_stream.h"
#include "base/random_source.h"
#include "game/model/corvane95_map.h"
#include "game/model/game_change.h"
#include "game/model/game_object.h"
#include "game/model/name_files.h"
#include "game/model/placement_log.h"
#include "game/model/player_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int kPlayerSlots = 10;
inline constexpr std::uint8_t kNoPlayer = 255;

// The game-setting bytes of the stream that the document carries for the turn cycle.
struct GameSettings {
    std::uint8_t byteA = 0;
    std::array<std::uint8_t, 5> bytesB{}; // B1 the minimum number of players, B4 the game-end count
    std::uint32_t timeStamp = 0;
    std::array<std::uint8_t, 8> bytes8{};
    std::uint32_t value = 0;
    std::uint8_t byteE = 0;
    std::uint8_t byteD = 0;
};

class CCorvane95Doc : public CCorvane95Map {
public:
    CCorvane95Doc() = default;

    std::array<PlayerRecord, kPlayerSlots> players{};
    // The record of a player slot (0-9).
    PlayerRecord& PlayerAt(int slot) { return players[static_cast<std::size_t>(slot)]; }
    const PlayerRecord& PlayerAt(int slot) const { return players[static_cast<std::size_t>(slot)]; }
    std::uint32_t gameCreated = 0;
    std::uint32_t turnTime = 0;
    ObjectList objects;
    std::uint16_t lastObjectId = 0;
    std::uint16_t cityNameCounter = 0;
    std::uint8_t localPlayer = kNoPlayer;
    std::uint8_t playerCount = 0;
    std::uint8_t slotCount = kPlayerSlots;
    std::uint8_t gameOptions = 0;
    std::uint8_t turnNumber = 0;
    std::uint8_t lastLandUnit = 29;
    std::uint8_t lastNavyUnit = 35;
    std::uint8_t lastAirUnit = 43;
    GameSettings settings;

    // Name lists, loaded by the program from its data directory.
    std::vector<std::string> unitNames = std::vector<std::string>(kUnitNameLines, "Unit");
    std::vector<std::string> unitDescriptions =
        std::vector<std::string>(kUnitDescriptionLines, "Description");
    CityNameList cityNames;
    // Reads "UnitNames.txt", "UnitDescriptions.txt" and "CityNames.txt" from a directory.
    void LoadNameFiles(const std::string& directory);
    const std::string& UnitName(int type) const;

    // A fresh game: no objects, no players, both time stamps now, a random city-name counter.
    void NewGame(std::uint32_t now, RandomSource& random);

    // With id 0 the object gets the next free id; a nonzero id is taken over.
    GameObject* AddObject(std::unique_ptr<GameObject> object, std::uint16_t id = 0);
    void RemoveObject(GameObject* object);
    // A rule changed an object's cell, owner, type, carrier or city flags: noted in the placement log,
    // as AddObject and RemoveObject note theirs.
    void ObjectChanged(const GameObject& object);
    const PlacementLog& Placements() const { return placements_; }
    // No two documents share an identity, so what was derived from one is never taken for another's.
    std::uint64_t Identity() const { return identity_; }
    // Hears of every object AddObject and RemoveObject put in or take out (null: nobody). Loading and
    // NewGame replace the whole list and tell nobody.
    GameChangeListener* changeListener = nullptr;

private:
    static std::uint64_t NextIdentity();
    std::uint64_t identity_ = NextIdentity();
    PlacementLog placements_;
};

} // namespace corvane
