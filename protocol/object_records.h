// The byte-coded object-update records ("UPDUNIT" + kind) that report a changed city, mine or unit to
// the server at once, and their checksum. The fields and their masks are the objects' own (object_fields.h).
#pragma once

#include "game/model/corvane95_doc.h"
#include "game/model/object_fields.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

inline constexpr std::size_t kRecordHeaderSize = 10; // "UPDUNIT", CR, LF, kind
inline constexpr std::size_t kRecordChecksumSize = 4;
inline constexpr std::uint32_t kRecordChecksumSeed = 50713;
// The header, the object's fields, the checksum.
template <class Obj>
inline constexpr std::size_t kRecordSize = kRecordHeaderSize + FieldBytes<Obj>() + kRecordChecksumSize;
inline constexpr std::size_t kCityRecordSize = kRecordSize<City>;
inline constexpr std::size_t kMineRecordSize = kRecordSize<Mine>;
inline constexpr std::size_t kUnitRecordSize = kRecordSize<Unit>;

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
    std::uint8_t owner; // the owner the record gives its object
};
RecordFields ReadRecordHeader(std::span<const std::uint8_t> record);
void ApplyRecord(std::span<const std::uint8_t> record, GameObject& object);
// The record applied to the object of the game it names (after CheckObjectRecord allowed it); throws
// FormatError for a damaged record or an object the game does not have.
GameObject& ApplyObjectRecord(CCorvane95Doc& doc, std::span<const std::uint8_t> record);

// Copies the masked fields of source into target (same kind); mask 0 or no source changes nothing.
void ApplyMask(GameObject& target, const GameObject* source, unsigned mask);

} // namespace corvane
