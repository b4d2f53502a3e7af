// The byte-coded object-update records ("UPDUNIT" + kind) that report a changed city, mine or unit to
// the server at once, their field masks and their checksum.
#pragma once

#include "game/model/corvane95_doc.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

inline constexpr std::size_t kCityRecordSize = 41;
inline constexpr std::size_t kMineRecordSize = 23;
inline constexpr std::size_t kUnitRecordSize = 26;
inline constexpr std::size_t kRecordHeaderSize = 10; // "UPDUNIT", CR, LF, kind
inline constexpr std::uint32_t kRecordChecksumSeed = 50713;

// Field masks: which fields a send takes over from its source object before the record goes out.
enum RecordMask : unsigned {
    kMaskOwner = 0x01,
    kMaskType = 0x02,
    kMaskPosition = 0x04,
    kMaskStrength = 0x08,
    // cities
    kMaskCityName = 0x10,
    kMaskCityPopulation = 0x20,
    kMaskCityTax = 0x40,
    kMaskCityFood = 0x80,
    kMaskCityResearch = 0x100,
    kMaskCityFlags = 0x200,
    // mines
    kMaskMineAmount = 0x10,
    kMaskMineFlags = 0x20,
    // units
    kMaskUnitFlags = 0x10,
    kMaskUnitCarrier = 0x20,
    kMaskUnitMoves = 0x40,
};

// Adler-32 started from 50713 over the bytes from the id to the last field.
std::uint32_t RecordChecksum(std::span<const std::uint8_t> fields);

std::array<std::uint8_t, kCityRecordSize> CityRecord(const City& city);
std::array<std::uint8_t, kMineRecordSize> MineRecord(const Mine& mine);
std::array<std::uint8_t, kUnitRecordSize> UnitRecord(const Unit& unit);
// The record of any object by its kind.
std::vector<std::uint8_t> ObjectRecord(const GameObject& object);

// Reads a record as the server receives it (header included). Throws FormatError for a wrong header,
// size or checksum; the object is not changed then.
struct RecordFields {
    ObjectKind kind;
    std::uint16_t id;
};
RecordFields ReadRecordHeader(std::span<const std::uint8_t> record);
void ApplyRecord(std::span<const std::uint8_t> record, GameObject& object);

// Copies the masked fields of source into target (same kind); mask 0 or no source changes nothing.
void ApplyMask(GameObject& target, const GameObject* source, unsigned mask);

} // namespace corvane
