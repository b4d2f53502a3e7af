// Object-update records: building, reading, masks and checksum.
#include "protocol/object_records.h"

#include "base/errors.h"

#include <algorithm>
#include <zlib.h>

namespace corvane {
namespace {

// The first nine header bytes; the kind letter at index 9 completes kRecordHeaderSize.
constexpr std::array<std::uint8_t, kRecordHeaderSize - 1> kPrefix = {'U', 'P', 'D',  'U', 'N',
                                                                     'I', 'T', '\r', '\n'};

// Lays out a record: prefix, kind letter at byte 9, the object's fields from byte 10, then the
// checksum of the field bytes alone in the last four bytes. A unit gives 10 + 12 + 4 = 26 bytes,
// with the checksum at byte 22.
template <class Obj>
std::array<std::uint8_t, kRecordSize<Obj>> MakeRecord(const Obj& object) {
    std::array<std::uint8_t, kRecordSize<Obj>> r{};
    std::copy(kPrefix.begin(), kPrefix.end(), r.begin());
    r[kPrefix.size()] = static_cast<std::uint8_t>(object.Kind());
    const auto fields = std::span(r).subspan(kRecordHeaderSize, FieldBytes<Obj>());
    PutObjectFields(object, fields);
    PutU32(r.data() + kRecordHeaderSize + fields.size(), RecordChecksum(fields));
    return r;
}

// The run-time counterpart of kRecordSize, chosen from the kind letter of a received record.
std::size_t RecordSize(ObjectKind kind) {
    return kRecordHeaderSize + ObjectFieldBytes(kind) + kRecordChecksumSize;
}

} // namespace

// zlib's adler32 takes the seed as its running value. 50713 is below 65536, so the low sum starts
// at 50713 and the high sum at 0.
std::uint32_t RecordChecksum(std::span<const std::uint8_t> fields) {
    return static_cast<std::uint32_t>(
        adler32(kRecordChecksumSeed, fields.data(), static_cast<uInt>(fields.size())));
}

std::array<std::uint8_t, kCityRecordSize> CityRecord(const City& city) {
    return MakeRecord(city);
}

std::array<std::uint8_t, kMineRecordSize> MineRecord(const Mine& mine) {
    return MakeRecord(mine);
}

std::array<std::uint8_t, kUnitRecordSize> UnitRecord(const Unit& unit) {
    return MakeRecord(unit);
}

// VisitObject calls the lambda with the object's concrete type, so MakeRecord gets the right fixed
// size; the array is then copied into a vector.
std::vector<std::uint8_t> ObjectRecord(const GameObject& object) {
    return VisitObject(object, [](const auto& o) {
        const auto r = MakeRecord(o);
        return std::vector<std::uint8_t>(r.begin(), r.end());
    });
}

// Checks run in this order: prefix, kind letter, exact length, checksum. Each failure throws
// before any field is read. The id is bytes 10 and 11, low byte first (300 arrives as 44, 1), and
// the owner is byte 13.
RecordFields ReadRecordHeader(std::span<const std::uint8_t> record) {
    if (record.size() < kRecordHeaderSize || !std::equal(kPrefix.begin(), kPrefix.end(), record.begin()))
        throw FormatError("Not an object record");
    const char letter = static_cast<char>(record[kPrefix.size()]);
    if (letter != 'C' && letter != 'M' && letter != 'U')
        throw FormatError("Unknown object record kind");
    const auto kind = static_cast<ObjectKind>(letter);
    const std::size_t size = RecordSize(kind);
    if (record.size() != size)
        throw FormatError("Object record has the wrong length");
    const auto fields = record.subspan(kRecordHeaderSize, size - kRecordChecksumSize - kRecordHeaderSize);
    if (GetU32(record.data() + size - kRecordChecksumSize) != RecordChecksum(fields))
        throw FormatError("Object record checksum mismatch");
    return {kind, GetU16(record.data() + 10), record[13]};
}

void ApplyRecord(std::span<const std::uint8_t> record, GameObject& object) {
    const auto header = ReadRecordHeader(record);
    if (header.kind != object.Kind())
        throw FormatError("Object record kind does not match the object");
    // The record's id names the object it is for; it does not renumber it.
    const auto id = object.id;
    // The fields are read from byte 10 onward. ReadRecordHeader has already checked the whole
    // record, so a record that throws leaves the object unchanged.
    GetObjectFields(object, record.subspan(kRecordHeaderSize));
    object.id = id;
    if (object.Kind() == ObjectKind::City)
        static_cast<City&>(object).name.back() = 0; // a name always ends inside its field
}

void ApplyMask(GameObject& target, const GameObject* source, unsigned mask) {
    if (source)
        CopyMaskedFields(target, *source, mask);
}

GameObject& ApplyObjectRecord(CCorvane95Doc& doc, std::span<const std::uint8_t> record) {
    const auto header = ReadRecordHeader(record);
    // The object is found by the id inside the record. After the fields are applied, the
    // document's ObjectChanged is called with that object.
    GameObject* object = doc.objects.FindById(header.id);
    if (!object)
        throw FormatError("Object record for an unknown object");
    ApplyRecord(record, *object);
    doc.ObjectChanged(*object);
    return *object;
}

} // namespace corvane
