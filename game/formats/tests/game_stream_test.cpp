// The saved-game stream: exact layout, round trips with the reversed object list, clamping, damage.
#include "base/clock.h"
#include "base/errors.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_doc.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::MakeFlatMap;

// An 84-byte header is followed by 640 bytes of player records, so the object section's count,
// unpacked size and packed size start at byte 724.
constexpr std::size_t kHeaderSize = 84;
constexpr std::size_t kPlayersEnd = kHeaderSize + 640;

// The fixed clock stamps gameCreated with 1700000000, which is read back at byte 20, and the
// seeded random makes NewGame repeatable; the map path is longer than the 16 bytes the header
// holds for it.
class GameStream : public ::testing::Test {
protected:
    GameStream() : clock_(1700000000) {
        doc_.NewGame(clock_.Now(), random_);
        MakeFlatMap(doc_, 52, 48, 0, true, true);
        doc_.SetMapPath("/games/Borelia.Map");
        doc_.SetHints("Hafen im Osten");
    }

    // Adds one object of each kind: the city and mine take ids 1 and 2 from the counter and the
    // unit is given 700. Each lands at the front, so the list is 700, 2, 1.
    void AddSampleObjects() {
        auto city = std::make_unique<City>();
        city->type = 1;
        city->owner = 2;
        city->x = 10;
        city->y = 11;
        city->strength = 3;
        city->SetName("Kieselau");
        city->population = 2000;
        city->taxRate = 50;
        city->food = 0x85;
        city->cityFlags = kCityBank | kCityFort;
        city->research = 22;
        doc_.AddObject(std::move(city));
        auto mine = std::make_unique<Mine>();
        mine->type = 8;
        mine->amount = 4;
        mine->mineFlags = kMineTruckAssigned;
        doc_.AddObject(std::move(mine));
        auto unit = std::make_unique<Unit>();
        unit->type = 29;
        unit->owner = 1;
        unit->strength = 8;
        unit->moves = 21;
        unit->level = 2;
        unit->carrier = 0x1234;
        unit->unitFlags = 5;
        doc_.AddObject(std::move(unit), 700);
    }

    std::vector<std::uint8_t> Store() {
        MemorySink out;
        SerializeGame(doc_, out);
        return out.Bytes();
    }

    // Static so it can fill a separate document; SerializeGame reads or writes depending on the
    // stream it is given.
    static void Load(CCorvane95Doc& doc, const std::vector<std::uint8_t>& bytes) {
        MemorySource in(bytes);
        SerializeGame(doc, in);
    }

    FixedClock clock_;
    SeededRandom random_{7};
    CCorvane95Doc doc_;
};

TEST_F(GameStream, EmptyGameLayout) {
    // Cleared so the map record ends at its tag with no hints after it.
    doc_.SetHints("");
    const auto bytes = Store();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CVG4");
    // The path is cut to its first 16 bytes with no NUL.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 20), "/games/Borelia.M");
    EXPECT_EQ(GetU32(&bytes[20]), 1700000000u);
    EXPECT_EQ(bytes[30], 0);          // playerCount
    EXPECT_EQ(bytes[31], 10);         // slotCount
    EXPECT_EQ(bytes[32], 255);        // localPlayer
    EXPECT_EQ(bytes[60], 52);         // width
    EXPECT_EQ(bytes[61], 48);         // height
    EXPECT_EQ(GetU16(&bytes[64]), 0); // hintsLength
    // Bytes 68 to 70 hold the last land, navy and air unit limits, as the next test places them;
    // 29, 35 and 43 are a new game's values.
    EXPECT_EQ(bytes[68], 29);
    EXPECT_EQ(bytes[69], 35);
    EXPECT_EQ(bytes[70], 43);
    // count 0, U = 1, Z = 1, the lone 'F' stored as it is, then the tag.
    EXPECT_EQ(GetU32(&bytes[kPlayersEnd]), 0u);
    EXPECT_EQ(GetU32(&bytes[kPlayersEnd + 4]), 1u);
    EXPECT_EQ(GetU32(&bytes[kPlayersEnd + 8]), 1u);
    EXPECT_EQ(bytes[kPlayersEnd + 12], 'F');
    // With kPlayersEnd at 724, the tag starts at 724 + 12 + 1 = 737, after the section head and
    // its one-byte body.
    EXPECT_EQ(std::string(bytes.begin() + kPlayersEnd + 13, bytes.begin() + kPlayersEnd + 17), "Map3");
    // The map record ends with the tag and no hints.
    EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), std::string("Fin\0", 4));

    CCorvane95Doc loaded;
    Load(loaded, bytes);
    EXPECT_TRUE(loaded.objects.Empty());
    EXPECT_EQ(loaded.tiles, doc_.tiles);
    EXPECT_EQ(loaded.Hints(), "");
}

// Every header field holds a value no other field holds, so a field stored in a neighbour's place shows
// here even though reading it back from the same place would not.
TEST_F(GameStream, HeaderFieldsStandInTheirPlaces) {
    doc_.SetHints("");
    // The values count up in the order their bytes are stored, low byte first, so the expected
    // bytes run from 0x01 at offset 20 to 0x28 at offset 59.
    doc_.gameCreated = 0x04030201;
    doc_.turnTime = 0x08070605;
    doc_.cityNameCounter = 0x0A09;
    doc_.playerCount = 0x0B;
    doc_.slotCount = 0x0C;
    doc_.localPlayer = 0x0D;
    doc_.settings.byteA = 0x0E;
    doc_.gameOptions = 0x0F;
    doc_.settings.bytesB = {0x10, 0x11, 0x12, 0x13, 0x14};
    doc_.settings.timeStamp = 0x18171615;
    doc_.settings.bytes8 = {0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20};
    doc_.settings.value = 0x24232221;
    doc_.turnNumber = 0x25;
    doc_.settings.byteE = 0x26;
    doc_.settings.byteD = 0x27;
    doc_.maxPlayers = 0x28;
    doc_.wrapEastWest = 0x2A;
    doc_.wrapNorthSouth = 0x2B;
    doc_.mapFlags = 0x29;
    doc_.lastLandUnit = 20;
    doc_.lastNavyUnit = 33;
    doc_.lastAirUnit = 40;
    const auto bytes = Store();
    // Traced: the path fills 4 to 19, width 52 and height 48 sit at 60 and 61, the wraps at 62 and
    // 63, the zero hints length at 64 and 65, a zero at 66, mapFlags at 67, the three limits at 68
    // to 70, then zeros up to 83.
    const std::vector<std::uint8_t> expected = {
        'C',  'V',  'G',  '4',  '/',  'g',  'a',  'm',  'e',  's',  '/',  'B',  'o',  'r',  'e',  'l',  'i',
        'a',  '.',  'M',  0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
        0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
        0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 52,   48,   0x2A, 0x2B, 0,    0,    0,    0x29,
        20,   33,   40,   0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    ASSERT_EQ(expected.size(), kHeaderSize);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kHeaderSize), expected);
}

TEST_F(GameStream, RoundTripReversesTheListAndKeepsEveryField) {
    doc_.players[3].Reset("Oberst Wendt", 1700000123);
    doc_.players[3].bytes[62] = 0xAB; // bytes the client does not write survive as they are
    doc_.playerCount = 4;
    doc_.settings.bytesB = {2, 0, 0, 5, 0};
    doc_.settings.value = 0xdeadbeef;
    doc_.turnNumber = 17;
    AddSampleObjects();
    const auto first = Store();

    CCorvane95Doc once;
    Load(once, first);
    std::vector<std::uint16_t> ids;
    for (const auto& o : once.objects)
        ids.push_back(o.id);
    // The list is built as 700, 2, 1 and stored in that order, so loading gives 1, 2, 700.
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{1, 2, 700})) << "loading reverses the stored order";
    // Loading sets the counter to 700, though AddObject with a given id leaves the counter alone.
    EXPECT_EQ(once.lastObjectId, 700);
    EXPECT_EQ(once.Hints(), "Hafen im Osten");
    EXPECT_EQ(once.players[3].Name(), "Oberst Wendt");
    EXPECT_EQ(once.players[3].bytes[62], 0xAB);
    EXPECT_EQ(once.settings.value, 0xdeadbeefu);
    EXPECT_EQ(once.turnNumber, 17);

    const auto& city = static_cast<const City&>(*once.objects.FindById(1));
    EXPECT_EQ(city.Name(), "Kieselau");
    EXPECT_EQ(city.population, 2000);
    EXPECT_EQ(city.food, 0x85);
    EXPECT_EQ(city.research, 22);
    const auto& unit = static_cast<const Unit&>(*once.objects.FindById(700));
    EXPECT_EQ(unit.carrier, 0x1234);
    EXPECT_EQ(unit.moves, 21);
    EXPECT_EQ(static_cast<const Mine&>(*once.objects.FindById(2)).mineFlags, kMineTruckAssigned);

    // A second load reverses the list back, so storing twice gives the first bytes again.
    MemorySink second;
    SerializeGame(once, second);
    CCorvane95Doc twice;
    Load(twice, second.Bytes());
    MemorySink third;
    SerializeGame(twice, third);
    // Equal bytes show that two loads restore the built order and that every field, player byte 62
    // among them, survives.
    EXPECT_EQ(third.Bytes(), first);
}

TEST_F(GameStream, TechnologyLimitsOutOfRangeAreClamped) {
    auto bytes = Store();
    // Each row holds three stored limits and the three expected after loading: the first two rows,
    // with values out of range, come back as the new game's 29, 35, 43, and the last two load as
    // stored.
    const std::vector<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, int, int, int>> cases = {
        {170, 20, 50, 29, 35, 43},
        {15, 36, 34, 29, 35, 43},
        {16, 29, 35, 16, 29, 35},
        {22, 33, 40, 22, 33, 40},
    };
    for (auto [land, navy, air, l, n, a] : cases) {
        bytes[68] = land;
        bytes[69] = navy;
        bytes[70] = air;
        CCorvane95Doc loaded;
        Load(loaded, bytes);
        EXPECT_EQ(loaded.lastLandUnit, l);
        EXPECT_EQ(loaded.lastNavyUnit, n);
        EXPECT_EQ(loaded.lastAirUnit, a);
    }
}

TEST_F(GameStream, DamagedStreamsLeaveTheDocumentUnchanged) {
    AddSampleObjects();
    const auto good = Store();
    // Copies the good stream and overwrites it from offset at, keeping its length.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // z is the packed size of the object section, so the "Map3" tag begins 12 + z bytes after
    // kPlayersEnd.
    const std::size_t z = GetU32(&good[kPlayersEnd + 8]);
    const std::size_t mapTag = kPlayersEnd + 12 + z;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Values are stored low byte first, so a count of {0, 0, 0, 1} is 16,777,216 and a section
    // size of {0, 0, 0, 0x40} is 1,073,741,824. An unpacked size of 200 no longer matches the
    // section. A height of 40 asks for 52 x 40 = 2080 cells from a 2496-cell grid. The grid tag
    // starts at good.size() - 15 - 4 because 15 hint bytes (14 characters and a NUL) follow it.
    const std::vector<Case> cases = {
        {"foreign", patched(2, {'M'}), "Not a Corvane GAME"},
        {"old version", patched(3, {'3'}), "Wrong GAME version"},
        {"map tag", patched(mapTag, {'X'}), "Error: Tag not found after units"},
        {"grid tag", patched(good.size() - 15 - 4, {'G'}), "Error: Tag not found after map"},
        {"absurd count", patched(kPlayersEnd, {0, 0, 0, 1}), "Corrupt GAME: too many objects"},
        {"absurd section", patched(kPlayersEnd + 4, {0, 0, 0, 0x40}),
         "Corrupt GAME: object section too large"},
        {"section size lies", patched(kPlayersEnd + 4, {200, 0, 0, 0}),
         "Corrupt GAME: object section damaged"},
        {"zero width", patched(60, {0}), "Corrupt GAME: empty battlefield"},
        {"hints too long", patched(64, {0, 2}), "Corrupt GAME: hints too long"},
        {"grid of another size", patched(61, {40}), "Corrupt GAME: map grid damaged"},
    };
    for (const auto& c : cases) {
        CCorvane95Doc doc;
        // Each target starts as a 48 x 48 map without objects, so the checks after a failure show
        // that nothing of the stream was applied.
        MakeFlatMap(doc, 48, 48, 7);
        try {
            Load(doc, c.bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        EXPECT_EQ(doc.width, 48) << c.what;
        EXPECT_TRUE(doc.objects.Empty()) << c.what;
    }
    // Every prefix, from empty to one byte short, must fail with a FormatError and no other
    // exception.
    for (std::size_t n = 0; n < good.size(); ++n) {
        CCorvane95Doc doc;
        EXPECT_THROW(Load(doc, std::vector<std::uint8_t>(good.begin(), good.begin() + n)), FormatError) << n;
    }
}

TEST_F(GameStream, UnknownKindBytesAreSkippedWithOneWarning) {
    // Collects each text the loader shows, so the warnings can be counted.
    struct Port final : LoadListener {
        void ShowText(const std::string& text) override { texts.push_back(text); }
        std::vector<std::string> texts;
    } port;
    // An uncompressed-looking section is not allowed for U >= 2, so build the block by hand.
    std::vector<std::uint8_t> section = {'?', '?', 'M', 0, 9, 0, 2, 1, 3, 4, 5, 1, 0, 'F'};
    auto bytes = Store();
    // The header and player records are kept as stored; only the object section is rebuilt, with a
    // count of 1, the unpacked size and the packed size.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + kPlayersEnd);
    const auto packed = Compress(section);
    MemorySink sink;
    sink.Write(out);
    sink.WriteU32(1);
    sink.WriteU32(static_cast<std::uint32_t>(section.size()));
    sink.WriteU32(static_cast<std::uint32_t>(packed.size()));
    sink.Write(packed);
    const std::size_t oldZ = GetU32(&bytes[kPlayersEnd + 8]);
    // The rest of the good stream, from its "Map3" tag onward, follows unchanged.
    sink.Write(std::span(bytes).subspan(kPlayersEnd + 12 + oldZ));

    CCorvane95Doc loaded;
    MemorySource in(sink.Bytes());
    SerializeGame(loaded, in, port);
    ASSERT_EQ(loaded.objects.Size(), 1u);
    EXPECT_EQ(loaded.objects.First()->id, 9);
    EXPECT_EQ(static_cast<const Mine&>(*loaded.objects.First()).amount, 1);
    EXPECT_EQ(port.texts, std::vector<std::string>{"Unknown Unit Type!"});
}

TEST(GameObjects, AddAndRemove) {
    CCorvane95Doc doc;
    // New objects go to the front: a takes id 1, b is given 40, c takes 2, and the list is c, b,
    // a.
    auto* a = doc.AddObject(std::make_unique<Unit>());
    auto* b = doc.AddObject(std::make_unique<Unit>(), 40);
    auto* c = doc.AddObject(std::make_unique<Unit>());
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(b->id, 40);
    EXPECT_EQ(c->id, 2) << "a given id does not move the counter";
    EXPECT_EQ(doc.objects.First(), c);
    // Removing the middle object links its neighbours to each other.
    doc.RemoveObject(b);
    EXPECT_EQ(c->Next(), a);
    EXPECT_EQ(a->Previous(), c);
    EXPECT_EQ(doc.objects.Size(), 2u);
    EXPECT_EQ(KindOfType(9), ObjectKind::City);
    EXPECT_EQ(KindOfType(7), ObjectKind::Mine);
    EXPECT_EQ(KindOfType(3), ObjectKind::Unit);
    EXPECT_EQ(KindOfType(200), ObjectKind::Unit);
}

TEST(PlayerRecordTest, ResetAndState) {
    PlayerRecord p;
    // Filled first, so the check on byte 62 shows that Reset writes only its own fields.
    p.bytes.fill(0xEE);
    p.Reset("Admiralin Falk", 42);
    EXPECT_EQ(p.Name(), "Admiralin Falk");
    EXPECT_EQ(p.Money(), 225);
    EXPECT_EQ(p.TimeStamp(), 42u);
    EXPECT_EQ(p.LandTech(), 16);
    EXPECT_EQ(p.NavyTech(), 31);
    EXPECT_EQ(p.AirTech(), 36);
    EXPECT_EQ(p.Status(), 0);
    EXPECT_EQ(p.DefaultTax(), 50);
    EXPECT_EQ(p.RelationTo(9), Relation::Neutral);
    EXPECT_EQ(p.bytes[62], 0xEE);
    // The long name is cut to 19 characters.
    p.SetName("Ein sehr langer Spielername");
    EXPECT_EQ(p.Name().size(), 19u) << "the name keeps its NUL";
    p.SetStatus(kStatusDeadB);
    EXPECT_TRUE(p.IsDead());
}

} // namespace
} // namespace corvane
