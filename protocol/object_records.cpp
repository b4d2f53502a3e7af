// Object-update records: building, reading, masks and checksum.
#include "protocol/object_records.h"

#include "base/errors.h"

#include <algorithm>
#include <zlib.h>

namespace corvane {
namespace {

void PutHeader(std::uint8_t* p, char kind) {
    const char header[] = {'U', 'P', 'D', 'U', 'N', 'I', 'T', '\r', '\n', kind};
    std::copy(std::begin(header), std::end(header), p);
}

// id, type, owner, x, y, strength: the six bytes every kind starts with.
void PutCommon(std::uint8_t* p, const GameObject& o) {
    PutU16(p + 10, o.id);
    p[12] = o.type;
    p[13] = o.owner;
    p[14] = o.x;
    p[15] = o.y;
    p[16] = o.strength;
}

template <std::size_t N>
void Seal(std::array<std::uint8_t, N>& r) {
    PutU32(r.data() + N - 4,
           RecordChecksum(std::span(r).subspan(kRecordHeaderSize, N - 4 - kRecordHeaderSize)));
}

std::size_t RecordSize(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::City:
        return kCityRecordSize;
    case ObjectKind::Mine:
        return kMineRecordSize;
    case ObjectKind::Unit:
        return kUnitRecordSize;
    }
    return 0;
}

} // namespace

std::uint32_t RecordChecksum(std::span<const std::uint8_t> fields) {
    return static_cast<std::uint32_t>(
        adler32(kRecordChecksumSeed, fields.data(), static_cast<uInt>(fields.size())));
}

std::array<std::uint8_t, kCityRecordSize> CityRecord(const City& city) {
    std::array<std::uint8_t, kCityRecordSize> r{};
    PutHeader(r.data(), 'C');
    PutCommon(r.data(), city);
    std::copy(city.name.begin(), city.name.end(), r.begin() + 17);
    PutU16(r.data() + 31, city.population);
    r[33] = city.taxRate;
    r[34] = city.food;
    r[35] = city.cityFlags;
    r[36] = city.research;
    Seal(r);
    return r;
}

std::array<std::uint8_t, kMineRecordSize> MineRecord(const Mine& mine) {
    std::array<std::uint8_t, kMineRecordSize> r{};
    PutHeader(r.data(), 'M');
    PutCommon(r.data(), mine);
    r[17] = mine.amount;
    r[18] = mine.mineFlags;
    Seal(r);
    return r;
}

std::array<std::uint8_t, kUnitRecordSize> UnitRecord(const Unit& unit) {
    std::array<std::uint8_t, kUnitRecordSize> r{};
    PutHeader(r.data(), 'U');
    PutCommon(r.data(), unit);
    r[17] = unit.moves;
    r[18] = unit.level;
    PutU16(r.data() + 19, unit.carrier);
    r[21] = unit.unitFlags;
    Seal(r);
    return r;
}

std::vector<std::uint8_t> ObjectRecord(const GameObject& object) {
    switch (object.Kind()) {
    case ObjectKind::City: {
        const auto r = CityRecord(static_cast<const City&>(object));
        return {r.begin(), r.end()};
    }
    case ObjectKind::Mine: {
        const auto r = MineRecord(static_cast<const Mine&>(object));
        return {r.begin(), r.end()};
    }
    case ObjectKind::Unit: {
        const auto r = UnitRecord(static_cast<const Unit&>(object));
        return {r.begin(), r.end()};
    }
    }
    return {};
}

RecordFields ReadRecordHeader(std::span<const std::uint8_t> record) {
    static const std::uint8_t kPrefix[] = {'U', 'P', 'D', 'U', 'N', 'I', 'T', '\r', '\n'};
    if (record.size() < kRecordHeaderSize ||
        !std::equal(std::begin(kPrefix), std::end(kPrefix), record.begin()))
        throw FormatError("Not an object record");
    const char letter = static_cast<char>(record[9]);
    if (letter != 'C' && letter != 'M' && letter != 'U')
        throw FormatError("Unknown object record kind");
    const auto kind = static_cast<ObjectKind>(letter);
    const std::size_t size = RecordSize(kind);
    if (record.size() != size)
        throw FormatError("Object record has the wrong length");
    if (GetU32(record.data() + size - 4) !=
        RecordChecksum(record.subspan(kRecordHeaderSize, size - 4 - kRecordHeaderSize)))
        throw FormatError("Object record checksum mismatch");
    return {kind, GetU16(record.data() + 10)};
}

void ApplyRecord(std::span<const std::uint8_t> record, GameObject& object) {
    const auto fields = ReadRecordHeader(record);
    if (fields.kind != object.Kind())
        throw FormatError("Object record kind does not match the object");
    const std::uint8_t* p = record.data();
    object.type = p[12];
    object.owner = p[13];
    object.x = p[14];
    object.y = p[15];
    object.strength = p[16];
    switch (object.Kind()) {
    case ObjectKind::City: {
        auto& c = static_cast<City&>(object);
        std::copy(p + 17, p + 31, c.name.begin());
        c.name.back() = 0; // a name always ends inside its field
        c.population = GetU16(p + 31);
        c.taxRate = p[33];
        c.food = p[34];
        c.cityFlags = p[35];
        c.research = p[36];
        break;
    }
    case ObjectKind::Mine: {
        auto& m = static_cast<Mine&>(object);
        m.amount = p[17];
        m.mineFlags = p[18];
        break;
    }
    case ObjectKind::Unit: {
        auto& u = static_cast<Unit&>(object);
        u.moves = p[17];
        u.level = p[18];
        u.carrier = GetU16(p + 19);
        u.unitFlags = p[21];
        break;
    }
    }
}

void ApplyMask(GameObject& target, const GameObject* source, unsigned mask) {
    if (!source || mask == 0 || source->Kind() != target.Kind())
        return;
    if (mask & kMaskOwner)
        target.owner = source->owner;
    if (mask & kMaskType)
        target.type = source->type;
    if (mask & kMaskPosition) {
        target.x = source->x;
        target.y = source->y;
    }
    if (mask & kMaskStrength)
        target.strength = source->strength;
    switch (target.Kind()) {
    case ObjectKind::City: {
        auto& t = static_cast<City&>(target);
        const auto& s = static_cast<const City&>(*source);
        if (mask & kMaskCityName)
            t.name = s.name;
        if (mask & kMaskCityPopulation)
            t.population = s.population;
        if (mask & kMaskCityTax)
            t.taxRate = s.taxRate;
        if (mask & kMaskCityFood)
            t.food = s.food;
        if (mask & kMaskCityResearch)
            t.research = s.research;
        if (mask & kMaskCityFlags)
            t.cityFlags = s.cityFlags;
        break;
    }
    case ObjectKind::Mine: {
        auto& t = static_cast<Mine&>(target);
        const auto& s = static_cast<const Mine&>(*source);
        if (mask & kMaskMineAmount)
            t.amount = s.amount;
        if (mask & kMaskMineFlags)
            t.mineFlags = s.mineFlags;
        break;
    }
    case ObjectKind::Unit: {
        auto& t = static_cast<Unit&>(target);
        const auto& s = static_cast<const Unit&>(*source);
        if (mask & kMaskUnitFlags)
            t.unitFlags = s.unitFlags;
        if (mask & kMaskUnitCarrier)
            t.carrier = s.carrier;
        if (mask & kMaskUnitMoves)
            t.moves = s.moves;
        break;
    }
    }
}

} // namespace corvane
