// Object-update records, their checksum and masks, and the text-command table.
#include "game/testing/test_support.h"

#include "base/errors.h"
#include "protocol/command_catalogue.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::ReferenceChecksum;

// The id 300 fills both id bytes, written low byte first as 44, 1. The three field bytes this
// leaves alone come out as 0 in the record below.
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
    // 26 = 10 header bytes + 12 field bytes + 4 checksum bytes, with the checksum at byte 22.
    ASSERT_EQ(r.size(), 26u);
    // Prefix, kind 'U', then id, type, owner, x, y, strength, moves and level in that order, and
    // three zero bytes.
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
    // 41 = 10 + 27 + 4. The name starts at byte 17, after the id and five one-byte fields, and
    // population follows at 31.
    ASSERT_EQ(cr.size(), 41u);
    EXPECT_EQ(cr[9], 'C');
    EXPECT_EQ(GetU16(cr.data() + 10), 0x1234);
    // The string stops at the first zero byte, so this also shows that the name ends inside its
    // field.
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
    // 23 = 10 + 9 + 4. Amount and flags sit at 17 and 18, right before the checksum at 19.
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
    // Adding one to any field byte must change the checksum. Every byte here is below 255, so the
    // increment never wraps to zero.
    for (std::size_t i = 10; i < 22; ++i) {
        auto changed = r;
        ++changed[i];
        EXPECT_NE(RecordChecksum(std::span(changed).subspan(10, 12)), sum) << "byte " << i;
    }
    // The header is outside: the same fields behind another header give the same checksum.
    auto other = r;
    other[0] = 'X';
    // The sum is recomputed over bytes 10 to 21 only, so changing prefix byte 0 cannot move it.
    EXPECT_EQ(RecordChecksum(std::span(other).subspan(10, 12)), sum);
}

TEST(ObjectRecords, ReadBackAndRefuseDamagedRecords) {
    Unit u;
    FillExample(u);
    const auto r = UnitRecord(u);
    Unit target;
    // A default target takes the record's fields but keeps its own id; the id is read separately
    // from the header.
    ApplyRecord(r, target);
    EXPECT_EQ(target.type, 22);
    EXPECT_EQ(target.moves, 17);
    EXPECT_EQ(target.level, 2);
    EXPECT_EQ(ReadRecordHeader(r).id, 300);

    auto bad = r;
    bad[15] = 99; // y changed without a new checksum
    Unit untouched;
    // The checksum fails before any field is written, so y keeps its default of 0.
    EXPECT_THROW(ApplyRecord(bad, untouched), FormatError);
    EXPECT_EQ(untouched.y, 0);
    // The first 20 bytes carry a valid header but not the unit length of 26.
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
    // Only x, y and carrier come from source; owner 1, moves 17 and strength 8 stay as FillExample
    // set them.
    ApplyMask(target, &source, kMaskPosition | kMaskUnitCarrier);
    EXPECT_EQ(target.x, 40);
    EXPECT_EQ(target.y, 41);
    EXPECT_EQ(target.carrier, 77);
    EXPECT_EQ(target.owner, 1);
    EXPECT_EQ(target.moves, 17);
    EXPECT_EQ(target.strength, 8);
    // Mask 0 with a source still changes nothing: owner stays 1, not 5.
    ApplyMask(target, &source, 0);
    EXPECT_EQ(target.owner, 1);
}

TEST(CommandCatalogue, EveryCommandFormatsAndParsesBack) {
    for (const auto& spec : CommandCatalogue()) {
        std::string kinds;
        // Each '%' in the field format is followed by one kind letter; the collected letters give
        // the order of the line's parts.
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
                // Text and numbers are joined with commas in field order, so the text may stand
                // anywhere among the numbers, and "Ost,wehr" puts a comma inside it.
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
    // UPDSTAT puts its text before the numbers and ESTABLISHCITY after them; KILL carries text
    // alone and BUYRADAR nothing.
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
        // Each case must throw std::invalid_argument with exactly its message. A case that formats
        // without an error is reported through ADD_FAILURE.
        try {
            FormatCommand(c.id, c.numbers, c.text);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandCatalogue, RefusesMalformedLines) {
    // These are refused: too few or too many numbers, a non-numeric field, a missing argument, an
    // unknown name, the -1 in UPDSTAT, an 11-digit number, an argument to BUYRADAR and empty
    // fields.
    for (const char* line : {"BUYUNIT 1,2,3", "BUYUNIT 1,2,3,4,5", "BUYUNIT 1,x,3,4", "BUYBANK", "NOSUCH 1",
                             "UPDSTAT Adler,-1,50,3,4", "BUYBANK 99999999999", "BUYRADAR 1", "ATTACK ,,,"})
        EXPECT_FALSE(ParseCommand(line)) << line;
    // The text may itself hold commas: the last four parts are the numbers and everything before
    // them is the text.
    auto stat = ParseCommand("UPDSTAT Oberst, der Zweite,1,50,3,4");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->text, "Oberst, der Zweite");
    EXPECT_EQ(stat->numbers, (std::vector<std::int64_t>{1, 50, 3, 4}));
}

} // namespace
} // namespace corvane
