// Object-update records: building, reading, masks, checksum and sending.
#include "protocol/object_records.h"

#include "base/errors.h"
#include "game/model/string_table.h"

#include <algorithm>
#include <zlib.h>

namespace corvane {
namespace {

constexpr std::array<std::uint8_t, kRecordHeaderSize - 1> kPrefix = {'U', 'P', 'D',  'U', 'N',
                                                                     'I', 'T', '\r', '\n'};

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

std::size_t RecordSize(ObjectKind kind) {
    return kRecordHeaderSize + ObjectFieldBytes(kind) + kRecordChecksumSize;
}

bool MaySend(const CCorvane95Doc& doc, ObjectKind kind) {
    const auto state = doc.Link().State();
    return kind == ObjectKind::Mine ? state == ConnectionState::InGame : state >= ConnectionState::LoggedIn;
}

void Send(CCorvane95Doc& doc, GameObject& object, const GameObject* source, unsigned mask, ObjectKind kind,
          const char* wrongKindText, int statusId) {
    if (object.Kind() != kind || (source && source->Kind() != kind)) {
        doc.User().ShowText(wrongKindText);
        return;
    }
    ApplyMask(object, source, mask);
    if (!MaySend(doc, kind))
        return;
    doc.User().ShowStatus(statusId);
    const auto record = ObjectRecord(object);
    doc.Link().SendBytes(record);
}

} // namespace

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

std::vector<std::uint8_t> ObjectRecord(const GameObject& object) {
    return VisitObject(object, [](const auto& o) {
        const auto r = MakeRecord(o);
        return std::vector<std::uint8_t>(r.begin(), r.end());
    });
}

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
    return {kind, GetU16(record.data() + 10)};
}

void ApplyRecord(std::span<const std::uint8_t> record, GameObject& object) {
    const auto header = ReadRecordHeader(record);
    if (header.kind != object.Kind())
        throw FormatError("Object record kind does not match the object");
    // The record's id names the object it is for; it does not renumber it.
    const auto id = object.id;
    GetObjectFields(object, record.subspan(kRecordHeaderSize));
    object.id = id;
    if (object.Kind() == ObjectKind::City)
        static_cast<City&>(object).name.back() = 0; // a name always ends inside its field
}

void ApplyMask(GameObject& target, const GameObject* source, unsigned mask) {
    if (source)
        CopyMaskedFields(target, *source, mask);
}

void SendCity(CCorvane95Doc& doc, GameObject& city, const GameObject* source, unsigned mask) {
    Send(doc, city, source, mask, ObjectKind::City, "Not City!!", str::kSendingCity);
}

void SendMine(CCorvane95Doc& doc, GameObject& mine, const GameObject* source, unsigned mask) {
    Send(doc, mine, source, mask, ObjectKind::Mine, "Not Resource!!", str::kSendingMine);
}

void SendUnit(CCorvane95Doc& doc, GameObject& unit, const GameObject* source, unsigned mask) {
    Send(doc, unit, source, mask, ObjectKind::Unit, "Not Unit!!", str::kSendingUnit);
}

void SendObject(CCorvane95Doc& doc, GameObject& object) {
    switch (object.Kind()) {
    case ObjectKind::City:
        SendCity(doc, object);
        break;
    case ObjectKind::Mine:
        SendMine(doc, object);
        break;
    case ObjectKind::Unit:
        SendUnit(doc, object);
        break;
    }
}

void ResendAllObjects(CCorvane95Doc& doc) {
    auto& user = doc.User();
    user.ProgressBegin(str::kSynchronisingUnits, static_cast<int>(doc.objects.Size()));
    int count = 0;
    for (auto& o : doc.objects) {
        if (o.owner == doc.localPlayer)
            SendObject(doc, o);
        if (++count % 50 == 0)
            user.ProgressAdvance(50);
    }
    user.ProgressEnd();
    const bool automated = doc.localPlayer < kPlayerSlots && doc.players[doc.localPlayer].IsAutomated();
    if (!automated)
        user.ShowMessage(str::kGameRestored);
}

} // namespace corvane
