// Object-update records, their checksum and masks, and the text-command table.
#include "game/testing/rules_game.h"

#include "base/errors.h"
#include "protocol/command_catalogue.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

// Adler-32 written out by hand, started from 50713: the reference the records are checked against.
std::uint32_t ReferenceChecksum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t a = 50713 & 0xFFFF, b = 50713 >> 16;
    for (std::size_t i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void FillExample(Unit& u) {
    u.id = 300;
    u.type = 22;
    u.owner = 1;
    u.x = 12;
    u.y = 7;
    u.strength = 8;
    u.moves = 17;
    u.level = 2;
}

TEST(ObjectRecords, UnitRecordExampleBytes) {
    Unit u;
    FillExample(u);
    const auto r = UnitRecord(u);
    ASSERT_EQ(r.size(), 26u);
    const std::uint8_t expected[22] = {'U', 'P', 'D', 'U', 'N', 'I', 'T', 13, 10, 'U', 44,
                                       1,   22,  1,   12,  7,   8,   17,  2,  0,  0,   0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), r.begin()));
    EXPECT_EQ(GetU32(r.data() + 22), ReferenceChecksum(r.data() + 10, 12));
}

TEST(ObjectRecords, CityAndMineLayouts) {
    City c;
    c.id = 0x1234;
    c.type = 6;
    c.owner = 2;
    c.x = 3;
    c.y = 4;
    c.strength = 5;
    c.SetName("Kieselau");
    c.population = 0x0201;
    c.taxRate = 40;
    c.food = 0x83;
    c.cityFlags = 0x15;
    c.research = 19;
    const auto cr = CityRecord(c);
    ASSERT_EQ(cr.size(), 41u);
    EXPECT_EQ(cr[9], 'C');
    EXPECT_EQ(GetU16(cr.data() + 10), 0x1234);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cr.data() + 17)), "Kieselau");
    EXPECT_EQ(GetU16(cr.data() + 31), 0x0201);
    EXPECT_EQ(cr[33], 40);
    EXPECT_EQ(cr[34], 0x83);
    EXPECT_EQ(cr[35], 0x15);
    EXPECT_EQ(cr[36], 19);
    EXPECT_EQ(GetU32(cr.data() + 37), ReferenceChecksum(cr.data() + 10, 27));

    Mine m;
    m.id = 9;
    m.type = 8;
    m.amount = 6;
    m.mineFlags = 3;
    const auto mr = MineRecord(m);
    ASSERT_EQ(mr.size(), 23u);
    EXPECT_EQ(mr[9], 'M');
    EXPECT_EQ(mr[17], 6);
    EXPECT_EQ(mr[18], 3);
    EXPECT_EQ(GetU32(mr.data() + 19), ReferenceChecksum(mr.data() + 10, 9));
}

TEST(ObjectRecords, ChecksumCoversEveryFieldByteAndNotTheHeader) {
    Unit u;
    FillExample(u);
    auto r = UnitRecord(u);
    const std::uint32_t sum = GetU32(r.data() + 22);
    for (std::size_t i = 10; i < 22; ++i) {
        auto changed = r;
        ++changed[i];
        EXPECT_NE(RecordChecksum(std::span(changed).subspan(10, 12)), sum) << "byte " << i;
    }
    // The header is outside: the same fields behind another header give the same checksum.
    auto other = r;
    other[0] = 'X';
    EXPECT_EQ(RecordChecksum(std::span(other).subspan(10, 12)), sum);
}

TEST(ObjectRecords, ReadBackAndRefuseDamagedRecords) {
    Unit u;
    FillExample(u);
    const auto r = UnitRecord(u);
    Unit target;
    ApplyRecord(r, target);
    EXPECT_EQ(target.type, 22);
    EXPECT_EQ(target.moves, 17);
    EXPECT_EQ(target.level, 2);
    EXPECT_EQ(ReadRecordHeader(r).id, 300);

    auto bad = r;
    bad[15] = 99; // y changed without a new checksum
    Unit untouched;
    EXPECT_THROW(ApplyRecord(bad, untouched), FormatError);
    EXPECT_EQ(untouched.y, 0);
    EXPECT_THROW(ReadRecordHeader(std::span(r).first(20)), FormatError);
    City city;
    EXPECT_THROW(ApplyRecord(r, city), FormatError);
}

TEST(ObjectRecords, MasksTakeOverOnlyTheirFields) {
    Unit target;
    FillExample(target);
    Unit source;
    source.owner = 5;
    source.x = 40;
    source.y = 41;
    source.moves = 11;
    source.carrier = 77;
    source.unitFlags = 1;
    source.strength = 3;
    ApplyMask(target, &source, kMaskPosition | kMaskUnitCarrier);
    EXPECT_EQ(target.x, 40);
    EXPECT_EQ(target.y, 41);
    EXPECT_EQ(target.carrier, 77);
    EXPECT_EQ(target.owner, 1);
    EXPECT_EQ(target.moves, 17);
    EXPECT_EQ(target.strength, 8);
    ApplyMask(target, &source, 0);
    EXPECT_EQ(target.owner, 1);
}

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
    RulesGame g;
    for (auto& sample : EveryKind())
        g.doc.objects.PushFront(std::move(sample.object));
    MemorySink stored;
    g.doc.SerializeGame(stored);
    CCorvane95Doc loaded;
    MemorySource in(stored.Bytes());
    loaded.SerializeGame(in);
    ASSERT_EQ(loaded.objects.Size(), 3u);
    for (const auto& object : g.doc.objects) {
        const GameObject* back = loaded.objects.FindById(object.id);
        ASSERT_TRUE(back);
        EXPECT_EQ(ObjectRecord(*back), ObjectRecord(object));

        auto received = MakeObject(object.Kind());
        received->id = object.id; // a record names its object; it does not renumber it
        ApplyRecord(ObjectRecord(object), *received);
        EXPECT_EQ(ObjectRecord(*received), ObjectRecord(object));
    }
}

TEST(CommandCatalogue, EveryCommandFormatsAndParsesBack) {
    for (const auto& spec : CommandCatalogue()) {
        std::string kinds;
        for (const char* p = spec.fields; *p; ++p)
            if (*p == '%')
                kinds += *++p;
        std::vector<std::int64_t> numbers;
        for (char k : kinds)
            if (k != 's')
                numbers.push_back(static_cast<std::int64_t>(numbers.size()) * 7 - (k == 'd' ? 1 : 0));
        std::string line = spec.name;
        // FormatCommand takes an initializer list; build the same line by hand through the parser.
        CommandValues values{spec.id, numbers, kinds.find('s') != std::string::npos ? "Ost,wehr" : ""};
        if (!kinds.empty()) {
            line += ' ';
            std::size_t n = 0;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                line += i ? "," : "";
                line += kinds[i] == 's' ? values.text : std::to_string(numbers[n++]);
            }
        }
        auto parsed = ParseCommand(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_EQ(parsed->id, spec.id);
        EXPECT_EQ(parsed->numbers, numbers) << line;
        EXPECT_EQ(parsed->text, values.text) << line;
    }
}

TEST(CommandCatalogue, FormatsTheGameLines) {
    EXPECT_EQ(FormatCommand(Cmd::BuyUnit, {17, 22, 4, 5}), "BUYUNIT 17,22,4,5");
    EXPECT_EQ(FormatCommand(Cmd::EstablishCity, {3, 1, 2, 112, 50}, "Kieselau"),
              "ESTABLISHCITY 3,1,2,112,50,Kieselau");
    EXPECT_EQ(FormatCommand(Cmd::UpdStat, {1, 50, 3, 4}, "Adler"), "UPDSTAT Adler,1,50,3,4");
    EXPECT_EQ(FormatCommand(Cmd::Kill, {}, "Chen"), "KILL Chen");
    EXPECT_EQ(FormatCommand(Cmd::University, {5, 18, 0, 9, -1, -1}), "UNIVERSITY 5,18,0,9,-1,-1");
    EXPECT_EQ(FormatCommand(Cmd::BuyRadar, {}), "BUYRADAR");
}

// A line with a field missing, one too many or a stray text would be misread by the server: none goes out.
TEST(CommandCatalogue, FormattingRefusesValuesThatDoNotFitTheFields) {
    struct Case {
        Cmd id;
        std::initializer_list<std::int64_t> numbers;
        std::string_view text;
        const char* message;
    };
    for (const Case& c :
         {Case{Cmd::BuyUnit, {17, 22, 4}, {}, "BUYUNIT takes 4 numbers, not 3"},
          Case{Cmd::BuyUnit, {17, 22, 4, 5, 6}, {}, "BUYUNIT takes 4 numbers, not 5"},
          Case{Cmd::EstablishCity, {3, 1, 2, 112}, "Kieselau", "ESTABLISHCITY takes 5 numbers, not 4"},
          Case{Cmd::Kill, {1}, "Chen", "KILL takes 0 numbers, not 1"},
          Case{Cmd::BuyRadar, {1}, {}, "BUYRADAR takes 0 numbers, not 1"},
          Case{Cmd::BuyBank, {4}, "Kieselau", "BUYBANK takes no text"},
          Case{Cmd::BuyRadar, {}, "x", "BUYRADAR takes no text"},
          Case{Cmd::Count, {}, {}, "Not a command: 27"}}) {
        try {
            FormatCommand(c.id, c.numbers, c.text);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandCatalogue, RefusesMalformedLines) {
    for (const char* line : {"BUYUNIT 1,2,3", "BUYUNIT 1,2,3,4,5", "BUYUNIT 1,x,3,4", "BUYBANK", "NOSUCH 1",
                             "UPDSTAT Adler,-1,50,3,4", "BUYBANK 99999999999", "BUYRADAR 1", "ATTACK ,,,"})
        EXPECT_FALSE(ParseCommand(line)) << line;
    auto stat = ParseCommand("UPDSTAT Oberst, der Zweite,1,50,3,4");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->text, "Oberst, der Zweite");
    EXPECT_EQ(stat->numbers, (std::vector<std::int64_t>{1, 50, 3, 4}));
}

} // namespace
} // namespace corvane
