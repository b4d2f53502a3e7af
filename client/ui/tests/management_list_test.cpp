// The management window's lists: what each lists, the cell texts, the filters, sorting, summary, the
// food's trend, which objects the list shows and where a new row goes.
#include "game/testing/test_support.h"
#include "ui/management_list.h"

#include "game/model/unit_types.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// Each test starts from a fresh document with a pinned 48 by 48 map made in SetUp, so objects
// added by one test never show up in another's listing.
class ManagementListTest : public ::testing::Test {
protected:
    void SetUp() override { test::CreatePinnedMap(doc, {48, 48, false, false, 10, "", ""}); }

    // Builds a city at row 10 with a tax rate of 20 and food 5 unless the test changes them.
    // Callers pass different x values so no two cities share a cell, and `flags` sets the city
    // flags that the filters test.
    City& AddCity(int type, int owner, int x, const char* name, int population, std::uint8_t flags = 0) {
        auto city = std::make_unique<City>();
        city->type = static_cast<std::uint8_t>(type);
        city->owner = static_cast<std::uint8_t>(owner);
        city->x = static_cast<std::uint8_t>(x);
        city->y = 10;
        city->SetName(name);
        city->population = static_cast<std::uint16_t>(population);
        city->taxRate = 20;
        city->food = 5;
        city->cityFlags = flags;
        // The object is returned as the document holds it, so a test can change its fields
        // afterwards and a later listing or row sees the change.
        return static_cast<City&>(*doc.AddObject(std::move(city)));
    }

    // Only type, amount and flags are set, yet these mines are still listed for player 0 below.
    Mine& AddMine(int type, int amount, std::uint8_t flags) {
        auto mine = std::make_unique<Mine>();
        mine->type = static_cast<std::uint8_t>(type);
        mine->amount = static_cast<std::uint8_t>(amount);
        mine->mineFlags = flags;
        return static_cast<Mine&>(*doc.AddObject(std::move(mine)));
    }

    // The document that every helper adds to and every listing reads from.
    CCorvane95Doc doc;
};

// Collects one cell of each row in row order, so a whole column can be compared with one vector.
std::vector<std::string> Column(const ManageListing& listing, std::size_t column) {
    std::vector<std::string> out;
    for (const auto& row : listing.rows)
        out.push_back(row.cells[column]);
    return out;
}

TEST_F(ManagementListTest, CitiesWithEveryFilterOpenAreAllListed) {
    // Fremdheim belongs to player 1, so the listing for player 0 keeps only the first two cities.
    AddCity(1, 0, 1, "Aarlund", 120, kCityBank);
    AddCity(4, 0, 5, "Birkfeld", 150, kCityFort | kCityFactory);
    AddCity(5, 1, 9, "Fremdheim", 150);
    // A default CityFilters leaves every filter open.
    const ManageListing listing = BuildListing(doc, 0, ManageKind::Cities, {});
    EXPECT_EQ(listing.rows.size(), 2u);
}

TEST_F(ManagementListTest, FiltersAskForWithOrWithout) {
    AddCity(1, 0, 1, "Aarlund", 120, kCityBank);
    AddCity(4, 0, 5, "Birkfeld", 150, kCityFort | kCityUniversity);
    AddCity(5, 0, 9, "Celle", 150, kCityTechnology);
    // In these cases a filter value of 1 asks for a city flag, 0 asks for its absence and 2 leaves
    // it open. The expected names run from the last city added to the first, which is the order
    // the listing is built in.
    struct Case {
        CityFilters filters;
        std::vector<std::string> names;
    } cases[] = {
        {{2, 2, 2, 1, 2}, {"Aarlund"}},
        {{2, 2, 2, 0, 2}, {"Celle", "Birkfeld"}},
        {{1, 2, 2, 2, 2}, {"Celle", "Birkfeld"}},
        {{1, 2, 0, 2, 2}, {"Celle"}},
        {{2, 2, 2, 2, 1}, {}},
    };
    // Each filter set builds its own listing from the same three cities.
    for (const Case& c : cases)
        EXPECT_EQ(Column(BuildListing(doc, 0, ManageKind::Cities, c.filters), 0), c.names);
}

TEST_F(ManagementListTest, CityCellsAndSummary) {
    // A population of 80 shows as "Geister" instead of a number, and the over-taxed flag turns the
    // tax-rate cell into "zu hoch".
    City& ghost = AddCity(1, 0, 1, "Aarlund", 80);
    ghost.taxRate = 70;
    ghost.cityFlags = kCityOverTaxed;
    City& hungry = AddCity(4, 0, 5, "Birkfeld", 500);
    // Stored in an unsigned byte, -3 wraps to 253, and the food cell shows "Verhungern" for it.
    hungry.food = static_cast<std::uint8_t>(-3);
    const ManageListing listing = BuildListing(doc, 0, ManageKind::Cities, {});
    ASSERT_EQ(listing.rows.size(), 2u);
    // Birkfeld was added last yet comes first, so rows run from the newest object to the oldest.
    const ManageRow& b = listing.rows[0];
    // The population cell shows ten times the stored value, so 500 reads "5000".
    EXPECT_EQ(b.cells[1], "5000");
    EXPECT_EQ(b.cells[3], "Verhungern");
    EXPECT_EQ(b.cells[4], "-25$");
    EXPECT_EQ(b.icon, 57); // the large-city picture from 500 on
    const ManageRow& a = listing.rows[1];
    EXPECT_EQ(a.cells[1], "Geister");
    EXPECT_EQ(a.cells[2], "zu hoch");
    EXPECT_EQ(a.cells[3], "5t ");
    EXPECT_EQ(a.cells[4], "-10$");
    // The summary adds up the tax cells of its rows: -25 + -10 = -35.
    EXPECT_EQ(listing.summary, "2 Städte,die -35$ an Steuern beitragen");
}

TEST_F(ManagementListTest, MineAmountsAndSummary) {
    // Rows come out newest first: the type-8 mine with amount 4 and a factory shows "20t" and
    // "Ja", the one with a truck shows "Eingebunden", and the empty one shows "Leer".
    AddMine(0, 0, 0);
    AddMine(2, 0, kMineTruckAssigned);
    AddMine(8, 4, kMineFactory);
    const ManageListing listing = BuildListing(doc, 0, ManageKind::Mines, {});
    EXPECT_EQ(Column(listing, 1), (std::vector<std::string>{"20t", "Eingebunden", "Leer"}));
    EXPECT_EQ(Column(listing, 2), (std::vector<std::string>{"Ja", "", ""}));
    // Free: 4 x 5 x 3 (gold) + 0 x 2 (iron); bound: (0 + 5) x 1.
    EXPECT_EQ(listing.summary, "3 gefunden ($60 fertig, $5 eingebunden)");
}

TEST_F(ManagementListTest, UnitsAndSorting) {
    // Three units with types 11 to 13, strengths 8 down to 6 and moves 12 up to 14.
    for (int i = 0; i < 3; ++i) {
        auto unit = std::make_unique<Unit>();
        unit->type = static_cast<std::uint8_t>(11 + i);
        unit->strength = static_cast<std::uint8_t>(8 - i);
        unit->moves = static_cast<std::uint8_t>(12 + i);
        doc.AddObject(std::move(unit));
    }
    ManageListing listing = BuildListing(doc, 0, ManageKind::Units, {});
    EXPECT_EQ(listing.summary, "3 Einheiten gefunden");
    // The first row's icon is the picture of type 13, the last unit added.
    EXPECT_EQ(listing.rows[0].icon, UnitTypeOf(13).picture);
    // Sorting column 1 ascending orders the strengths 6, 7, 8. The last argument set to true sorts
    // descending instead.
    SortRows(listing.rows, ManageKind::Units, 1, false);
    EXPECT_EQ(Column(listing, 1), (std::vector<std::string>{"6", "7", "8"}));
    SortRows(listing.rows, ManageKind::Units, 2, true);
    EXPECT_EQ(Column(listing, 2), (std::vector<std::string>{"4", "3", "2"}));
}

TEST_F(ManagementListTest, PopulationSortedDescendingPutsTheLargestFirst) {
    AddCity(1, 0, 1, "Aarlund", 120);
    AddCity(1, 0, 5, "Birkfeld", 300);
    AddCity(1, 0, 9, "Celle", 200);
    ManageListing listing = BuildListing(doc, 0, ManageKind::Cities, {});
    // Column 1 descending puts Birkfeld's 300 ahead of Celle's 200 and Aarlund's 120. Sorting by
    // name ascending then restores alphabetical order.
    SortRows(listing.rows, ManageKind::Cities, 1, true);
    EXPECT_EQ(Column(listing, 0), (std::vector<std::string>{"Birkfeld", "Celle", "Aarlund"}));
    SortRows(listing.rows, ManageKind::Cities, 0, false);
    EXPECT_EQ(Column(listing, 0), (std::vector<std::string>{"Aarlund", "Birkfeld", "Celle"}));
}

TEST_F(ManagementListTest, FoodTellsWhetherItRoseOrFellSinceTheTurnBegan) {
    City& city = AddCity(1, 0, 1, "Aarlund", 120);
    FoodMemory memory;
    // Remember records each city's food at the start of the turn, and later rows compare against
    // it. Aarlund starts here at 5.
    memory.Remember(doc, 0);
    City& founded = AddCity(1, 0, 5, "Birkfeld", 120); // founded after the turn began
    const struct {
        int food;
        const char* shown;
    } cases[] = {{7, "7t +"}, {3, "3t -"}, {5, "5t "}, {-2, "Verhungern"}, {0, "0t -"}};
    for (const auto& c : cases) {
        city.food = static_cast<std::uint8_t>(c.food);
        EXPECT_EQ(MakeRow(doc, city, &memory).cells[3], c.shown) << c.food;
    }
    founded.food = 9;
    // Birkfeld was added after Remember, so it has no starting value and shows no trend.
    EXPECT_EQ(MakeRow(doc, founded, &memory).cells[3], "9t ");
    city.food = 7;
    EXPECT_EQ(MakeRow(doc, city).cells[3], "7t "); // without a memory there is no trend
    // A new turn starts from what the food is now.
    memory.Remember(doc, 0);
    // rows[1] is Aarlund because the later Birkfeld comes first. Its 7 now equals the newly
    // remembered 7.
    EXPECT_EQ(BuildListing(doc, 0, ManageKind::Cities, {}, &memory).rows[1].cells[3], "7t ");
    // A starving city that recovers has risen.
    city.food = static_cast<std::uint8_t>(-4);
    // The remembered value is the wrapped byte for -4, and food 1 still counts as a rise from it.
    memory.Remember(doc, 0);
    city.food = 1;
    EXPECT_EQ(MakeRow(doc, city, &memory).cells[3], "1t +");
}

// A row belongs to the list while its object is the player's, of the list's kind and through the city
// filters: an object that changed hands, or a city that lost what a filter asks for, leaves the list.
TEST_F(ManagementListTest, ListedTellsWhichObjectsTheListShows) {
    // Aarlund has a bank, so the filter asking for cities without a bank drops it.
    City& city = AddCity(1, 0, 1, "Aarlund", 120, kCityBank);
    City& lost = AddCity(1, 0, 5, "Birkfeld", 120);
    lost.owner = 1; // taken by another player
    Mine& mine = AddMine(2, 3, 0);
    auto addUnit = [&](int type, int owner) -> Unit& {
        auto unit = std::make_unique<Unit>();
        unit->type = static_cast<std::uint8_t>(type);
        unit->owner = static_cast<std::uint8_t>(owner);
        return static_cast<Unit&>(*doc.AddObject(std::move(unit)));
    };
    Unit& soldier = addUnit(11, 0);
    Unit& foreign = addUnit(11, 1);
    // A unit of kTypeBase belongs to player 0, yet the cases expect it never to appear among the
    // units.
    Unit& base = addUnit(kTypeBase, 0);
    CityFilters withoutBank;
    // The other filters keep their open default, and bank 0 asks for cities without a bank.
    withoutBank.bank = 0;
    const struct {
        const char* what;
        const GameObject& object;
        ManageKind kind;
        CityFilters filters;
        bool listed;
    } cases[] = {
        {"own city", city, ManageKind::Cities, {}, true},
        {"own city, filtered out", city, ManageKind::Cities, withoutBank, false},
        {"city taken", lost, ManageKind::Cities, {}, false},
        {"own mine", mine, ManageKind::Mines, {}, true},
        {"mine among cities", mine, ManageKind::Cities, {}, false},
        {"own soldier", soldier, ManageKind::Units, {}, true},
        {"soldier among mines", soldier, ManageKind::Mines, {}, false},
        {"foreign soldier", foreign, ManageKind::Units, {}, false},
        {"own base", base, ManageKind::Units, {}, false},
    };
    // The case name goes with each failure, because a single object is checked against several
    // kinds.
    for (const auto& c : cases)
        EXPECT_EQ(Listed(doc, 0, c.kind, c.filters, c.object), c.listed) << c.what;
}

// A row that comes into a shown list goes where building the list again would put it: in the game's
// order when unsorted, after its equals when sorted.
TEST_F(ManagementListTest, ANewRowGoesWhereTheListWouldPutIt) {
    AddCity(1, 0, 1, "Aarlund", 120);
    AddCity(1, 0, 5, "Celle", 150);
    // The listing before the founding stands for the rows already shown.
    const ManageListing before = BuildListing(doc, 0, ManageKind::Cities, {});
    const City& founded = AddCity(1, 0, 9, "Birkfeld", 150);
    // MakeRow builds the new city's row on its own, as a row arriving in a shown list would be.
    const ManageRow row = MakeRow(doc, founded);
    const ManageListing after = BuildListing(doc, 0, ManageKind::Cities, {});
    // The index Birkfeld gets in a listing rebuilt from scratch is the place expected for the
    // unsorted list.
    const auto shownAt =
        static_cast<std::size_t>(std::find_if(after.rows.begin(), after.rows.end(),
                                              [&](const ManageRow& r) { return r.id == founded.id; }) -
                                 after.rows.begin());
    // Column -1 with no descending order is the unsorted case, where the place follows the rebuilt
    // listing.
    EXPECT_EQ(NewRowPlace(doc, before.rows, row, ManageKind::Cities, -1, false), shownAt);

    std::vector<ManageRow> byName = before.rows;
    SortRows(byName, ManageKind::Cities, 0, false);
    // Sorted by name ascending, the list is Aarlund then Celle, so Birkfeld goes between them at
    // index 1.
    EXPECT_EQ(NewRowPlace(doc, byName, row, ManageKind::Cities, 0, false), 1u); // Aarlund, Birkfeld, Celle
    SortRows(byName, ManageKind::Cities, 0, true);
    // Descending, the list is Celle then Aarlund, and Birkfeld again goes at index 1.
    EXPECT_EQ(NewRowPlace(doc, byName, row, ManageKind::Cities, 0, true), 1u); // Celle, Birkfeld, Aarlund
    std::vector<ManageRow> byPopulation = before.rows;
    SortRows(byPopulation, ManageKind::Cities, 1, false);
    // By population ascending the list is Aarlund 120 then Celle 150. Birkfeld's 150 equals
    // Celle's, so it goes after Celle at index 2.
    EXPECT_EQ(NewRowPlace(doc, byPopulation, row, ManageKind::Cities, 1, false), 2u); // after its equal
}

} // namespace
} // namespace corvane
