// Each object kind's fields are described once and serve the game stream and the object records: both
// forms carry the same bytes behind their own heads, and read back to the same object.
#include "game/formats/game_stream.h"
#include "game/testing/test_support.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::ReferenceChecksum;

// One object of each kind with every field set, no two fields alike, and the bytes of its fields from the
// id on: the stream and the record carry the same bytes, behind their own heads.
struct KindSample {
    std::unique_ptr<GameObject> object;
    std::vector<std::uint8_t> fields;
};

std::vector<KindSample> EveryKind() {
    std::vector<KindSample> samples;
    auto common = [](GameObject& o, std::uint16_t id) {
        o.id = id;
        o.type = 0x21;
        o.owner = 0x22;
        o.x = 0x23;
        o.y = 0x24;
        o.strength = 0x25;
    };
    auto city = std::make_unique<City>();
    common(*city, 0x1201);
    city->SetName("Kieselau-Nord");
    city->population = 0x0302;
    city->taxRate = 0x31;
    city->food = 0x82;
    city->cityFlags = 0x33;
    city->research = 0x34;
    samples.push_back(
        {std::move(city), {0x01, 0x12, 0x21, 0x22, 0x23, 0x24, 0x25, 'K',  'i',  'e',  's',  'e',  'l', 'a',
                           'u',  '-',  'N',  'o',  'r',  'd',  0,    0x02, 0x03, 0x31, 0x82, 0x33, 0x34}});
    auto mine = std::make_unique<Mine>();
    common(*mine, 0x1302);
    mine->amount = 0x41;
    mine->mineFlags = 0x42;
    samples.push_back({std::move(mine), {0x02, 0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x41, 0x42}});
    auto unit = std::make_unique<Unit>();
    common(*unit, 0x1403);
    unit->moves = 0x51;
    unit->level = 0x52;
    unit->carrier = 0x5453;
    unit->unitFlags = 0x55;
    samples.push_back(
        {std::move(unit), {0x03, 0x14, 0x21, 0x22, 0x23, 0x24, 0x25, 0x51, 0x52, 0x53, 0x54, 0x55}});
    return samples;
}

TEST(ObjectForms, EveryKindLaysOutItsFieldsAlikeInTheStreamAndTheRecord) {
    for (auto& [owned, fields] : EveryKind()) {
        ObjectList list;
        const GameObject* object = list.PushFront(std::move(owned));
        const char kind = static_cast<char>(object->Kind());
        std::vector<std::uint8_t> stream{static_cast<std::uint8_t>(kind), 0};
        stream.insert(stream.end(), fields.begin(), fields.end());
        stream.push_back('F');
        EXPECT_EQ(ObjectSectionBytes(list), stream) << kind;
        EXPECT_EQ(ObjectRecordSize(object->Kind()), fields.size() + 2) << kind;

        std::vector<std::uint8_t> record{'U', 'P', 'D',  'U',  'N',
                                         'I', 'T', '\r', '\n', static_cast<std::uint8_t>(kind)};
        record.insert(record.end(), fields.begin(), fields.end());
        record.resize(record.size() + 4);
        PutU32(record.data() + record.size() - 4, ReferenceChecksum(fields.data(), fields.size()));
        EXPECT_EQ(ObjectRecord(*object), record) << kind;
    }
}

// Reading is the inverse of writing in both forms: an object read back writes the same bytes again.
TEST(ObjectForms, EveryKindSurvivesBothForms) {
    CCorvane95Doc doc;
    test::MakeFlatMap(doc, 48, 48, 0);
    for (auto& sample : EveryKind())
        doc.objects.PushFront(std::move(sample.object));
    MemorySink stored;
    SerializeGame(doc, stored);
    CCorvane95Doc loaded;
    MemorySource in(stored.Bytes());
    SerializeGame(loaded, in);
    ASSERT_EQ(loaded.objects.Size(), 3u);
    for (const auto& object : doc.objects) {
        const GameObject* back = loaded.objects.FindById(object.id);
        ASSERT_TRUE(back);
        EXPECT_EQ(ObjectRecord(*back), ObjectRecord(object));

        auto received = MakeObject(object.Kind());
        received->id = object.id; // a record names its object; it does not renumber it
        ApplyRecord(ObjectRecord(object), *received);
        EXPECT_EQ(ObjectRecord(*received), ObjectRecord(object));
    }
}

} // namespace
} // namespace corvane
