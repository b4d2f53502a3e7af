// Building the management window's rows and summary line.
#include "management_list.h"

#include "ui_strings.h"

#include "base/text_encoding.h"
#include "game/model/unit_types.h"
#include "game/rules/city_economy.h"

#include <algorithm>
#include <unordered_map>

namespace corvane {
namespace {

// Decimal text of a number, used for every numeric cell and summary field.
std::string N(int v) {
    return std::to_string(v);
}

// Only objects whose type is one of these five and whose kind is City appear in the city list;
// Listed checks both.
bool IsCityType(int t) {
    return t == 1 || t == 4 || t == 5 || t == 6 || t == 9;
}
bool IsMineType(int t) {
    return t == 0 || t == 2 || t == 7 || t == 8;
}

// Tri-state test from CityFilters: 2 passes everything, 1 needs the feature, 0 needs its absence.
// For example, filter 0 with has false gives (false == false), so the city passes.
bool Passes(int filter, bool has) {
    return filter == 2 || (filter == 1) == has;
}

// The food field is read as a signed byte, so a stored 200 reads as -56. MakeRow shows the
// starving text for any value below zero.
int FoodOf(const City& c) {
    return static_cast<std::int8_t>(c.food);
}

// Income is computed from the city's current population; both the row and the summary total use
// this value.
int IncomeOf(const City& c) {
    return CityIncome(c, c.population);
}

} // namespace

// Clears first, so cities that are gone or no longer owned are forgotten. Only City objects are
// kept, keyed by object id.
void FoodMemory::Remember(const CCorvane95Doc& doc, int player) {
    food_.clear();
    for (const GameObject& o : doc.objects)
        if ((player < 0 || o.owner == player) && o.Kind() == ObjectKind::City)
            food_[o.id] = FoodOf(static_cast<const City&>(o));
}

// Compares the city's food now with the value stored under its id. A city founded or taken after
// Remember has no entry and gets no mark.
std::string FoodMemory::Trend(const City& city) const {
    const auto it = food_.find(city.id);
    if (it == food_.end())
        return {};
    const int now = FoodOf(city);
    return now > it->second ? "+" : now < it->second ? "-" : "";
}

// Cities have five columns (name, population, tax, food, income); mines and units have three.
// ManageRow::numbers always holds five slots, so every kind indexes safely.
int ColumnCount(ManageKind kind) {
    return kind == ManageKind::Cities ? 5 : 3;
}

// Column must be below ColumnCount(kind); the arrays have no bounds check.
int ColumnHeaderId(ManageKind kind, int column) {
    static constexpr int kCities[] = {ui::kColCityName, ui::kColPopulation, ui::kColTax, ui::kColFood,
                                      ui::kColIncome};
    static constexpr int kMines[] = {ui::kColResource, ui::kColAmount, ui::kColFactory};
    static constexpr int kUnits[] = {ui::kColUnit, ui::kColNumber, ui::kColMoves};
    switch (kind) {
    case ManageKind::Cities:
        return kCities[column];
    case ManageKind::Mines:
        return kMines[column];
    default:
        return kUnits[column];
    }
}

// Widths are in pixels at the base font; ManagementWindow::Rebuild scales them up with larger
// fonts and lets stored widths override them.
int DefaultColumnWidth(ManageKind kind, int column) {
    static constexpr int kCities[] = {100, 50, 40, 44, 40};
    static constexpr int kMines[] = {100, 55, 50};
    static constexpr int kUnits[] = {100, 50, 45};
    switch (kind) {
    case ManageKind::Cities:
        return kCities[column];
    case ManageKind::Mines:
        return kMines[column];
    default:
        return kUnits[column];
    }
}

// The university filter is met by either the technology or the university flag. The farm filter
// looks at the land around the city, not at its flags.
bool CityPassesFilters(const CCorvane95Map& map, const City& city, const CityFilters& f) {
    const std::uint8_t flags = city.cityFlags;
    return Passes(f.bank, flags & kCityBank) &&
           Passes(f.university, flags & (kCityTechnology | kCityUniversity)) &&
           Passes(f.factory, flags & kCityFactory) && Passes(f.fortify, flags & kCityFort) &&
           Passes(f.farm, map.CountAdjacentFarms(city.x, city.y) > 0);
}

// Worked example: amount 4 with a truck and a factory gives 4*5 + 10 = 30, and a gold mine triples
// that to 90.
int MineValue(const Mine& mine) {
    int value = mine.amount * 5;
    if (mine.mineFlags & kMineTruckAssigned)
        value += (mine.mineFlags & kMineFactory) ? 10 : 5;
    if (mine.type == kTypeSawmill || mine.type == kTypeOilField)
        value *= 2;
    else if (mine.type == kTypeGoldMine)
        value *= 3;
    return value;
}

// cells holds the displayed texts and numbers holds the sort keys by column. Slot 0 stays 0
// because the name column sorts by nameKey instead.
ManageRow MakeRow(const CCorvane95Doc& doc, const GameObject& o, const FoodMemory* memory) {
    ManageRow row;
    row.id = o.id;
    if (o.Kind() == ObjectKind::City) {
        const auto& c = static_cast<const City&>(o);
        // Inhabitants are shown as population times ten; below 900 the cell shows the ghost text,
        // but the sort key keeps the real number.
        const int inhabitants = c.population * 10;
        const int food = FoodOf(c);
        const int income = IncomeOf(c);
        row.icon = UnitTypeOf(c.type).picture;
        // From population 500 upward the row icon is swapped for a fixed sprite chosen by the city
        // type.
        if (c.population >= 500)
            row.icon = c.type == kTypeIgloo        ? 57
                       : c.type == kTypeDesertCity ? 58
                       : c.type == kTypeForestCity ? 59
                                                   : 9;
        row.nameKey = c.Name();
        // The tax cell reads "too high" only when the over-taxed flag is set and the rate is above
        // 60. Otherwise it shows the percentage.
        row.cells = {Cp1252ToUtf8(row.nameKey), inhabitants < 900 ? UiText(ui::kGhosts) : N(inhabitants),
                     (c.cityFlags & kCityOverTaxed) && c.taxRate > 60
                         ? UiText(ui::kTooHigh)
                         : UiFormat(ui::kPercent, {N(c.taxRate)}),
                     food < 0 ? UiText(ui::kStarving)
                              : UiFormat(ui::kFoodValue, {N(food)}) + (memory ? memory->Trend(c) : ""),
                     income == 0 ? UiText(ui::kNone) : UiFormat(ui::kDollars, {N(income)})};
        row.numbers = {0, inhabitants, c.taxRate, food, income};
    } else if (o.Kind() == ObjectKind::Mine) {
        const auto& m = static_cast<const Mine&>(o);
        row.icon = UnitTypeOf(m.type).picture;
        row.nameKey = doc.UnitName(m.type);
        std::string amount;
        // A mine bound to a truck shows that state instead of its tonnage. The sort key stays the
        // raw amount, which orders the same way as the amount times five shown in the cell.
        if (m.mineFlags & kMineTruckAssigned)
            amount = UiText(ui::kBound);
        else if (m.amount == 0)
            amount = UiText(ui::kEmpty);
        else
            amount = UiFormat(ui::kTons, {N(m.amount * 5)});
        row.cells = {Cp1252ToUtf8(row.nameKey), amount, (m.mineFlags & kMineFactory) ? UiText(ui::kYes) : ""};
        row.numbers = {0, m.amount, 0, 0, 0};
    } else {
        const auto& u = static_cast<const Unit&>(o);
        row.icon = UnitTypeOf(u.type).picture;
        row.nameKey = doc.UnitName(u.type);
        // Moves are stored offset by 10, so a stored 10 shows 0 moves left.
        // ManagementWindow::Activate selects a unit only above 10.
        const int movesLeft = u.moves - 10;
        row.cells = {Cp1252ToUtf8(row.nameKey), N(u.strength), N(movesLeft)};
        row.numbers = {0, u.strength, movesLeft, 0, 0};
    }
    return row;
}

namespace {

// Orders two rows by a column as the player sorted it.
bool RowBefore(const ManageRow& a, const ManageRow& b, int column, bool descending) {
    // Descending swaps the operands instead of negating the result, so equal rows still compare
    // false and stable_sort keeps their order.
    if (descending)
        return RowBefore(b, a, column, false);
    if (column == 0)
        return a.nameKey < b.nameKey;
    return a.numbers[static_cast<std::size_t>(column)] < b.numbers[static_cast<std::size_t>(column)];
}

// Walks the list once: the summary always, the rows when asked for.
ManageListing Walk(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters,
                   const FoodMemory* food, bool withRows) {
    // totalA and totalB feed the summary. For cities totalA is the income sum; for mines totalA
    // sums untrucked mine values and totalB trucked ones; units use only the count.
    ManageListing listing;
    int count = 0;
    int totalA = 0;
    int totalB = 0;
    for (const GameObject& o : doc.objects) {
        if (!Listed(doc, player, kind, filters, o))
            continue;
        if (kind == ManageKind::Cities) {
            totalA += IncomeOf(static_cast<const City&>(o));
        } else if (kind == ManageKind::Mines) {
            const auto& m = static_cast<const Mine&>(o);
            ((m.mineFlags & kMineTruckAssigned) ? totalB : totalA) += MineValue(m);
        }
        ++count;
        if (withRows)
            listing.rows.push_back(MakeRow(doc, o, food));
    }
    switch (kind) {
    case ManageKind::Cities:
        listing.summary = UiFormat(ui::kSummaryCities, {N(count), N(totalA)});
        break;
    case ManageKind::Mines:
        listing.summary = UiFormat(ui::kSummaryMines, {N(count), N(totalA), N(totalB)});
        break;
    case ManageKind::Units:
        listing.summary = UiFormat(ui::kSummaryUnits, {N(count)});
        break;
    }
    return listing;
}

} // namespace

bool Listed(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters,
            const GameObject& o) {
    // Only objects owned by exactly this player are listed; the caller passes a valid player.
    if (o.owner != player)
        return false;
    switch (kind) {
    case ManageKind::Cities:
        return IsCityType(o.type) && o.Kind() == ObjectKind::City &&
               CityPassesFilters(doc, static_cast<const City&>(o), filters);
    case ManageKind::Mines:
        return IsMineType(o.type) && o.Kind() == ObjectKind::Mine;
    case ManageKind::Units:
        // Units are recognised by a type of 10 or more together with the Unit kind.
        return o.type >= 10 && o.Kind() == ObjectKind::Unit;
    }
    return false;
}

ManageListing BuildListing(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters,
                           const FoodMemory* food) {
    // Builds rows and summary in the order of doc.objects. Any sorting is applied afterwards by
    // SortRows.
    return Walk(doc, player, kind, filters, food, true);
}

std::string ListingSummary(const CCorvane95Doc& doc, int player, ManageKind kind,
                           const CityFilters& filters) {
    // Same walk without building rows or a food memory, so only the count and totals are produced.
    return Walk(doc, player, kind, filters, nullptr, false).summary;
}

void SortRows(std::vector<ManageRow>& rows, ManageKind kind, int column, bool descending) {
    // Sorting the mines' factory column leaves the rows untouched.
    if (kind == ManageKind::Mines && column == 2)
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](const ManageRow& a, const ManageRow& b) {
        return RowBefore(a, b, column, descending);
    });
}

std::size_t NewRowPlace(const CCorvane95Doc& doc, const std::vector<ManageRow>& rows, const ManageRow& row,
                        ManageKind kind, int sortColumn, bool descending) {
    // With a sort in effect, upper_bound puts the row after all rows equal to it. This assumes
    // rows are already sorted with the same column and direction.
    if (sortColumn >= 0 && !(kind == ManageKind::Mines && sortColumn == 2)) {
        const auto at =
            std::upper_bound(rows.begin(), rows.end(), row, [&](const ManageRow& a, const ManageRow& b) {
                return RowBefore(a, b, sortColumn, descending);
            });
        return static_cast<std::size_t>(at - rows.begin());
    }
    // Unsorted case: each object's index in doc.objects is its place. The scan stops at the first
    // shown row that comes later or whose id is no longer in the document; a row not in the
    // document gets n and goes after all known rows.
    std::unordered_map<std::uint16_t, std::size_t> order;
    std::size_t n = 0;
    for (const GameObject& o : doc.objects)
        order[o.id] = n++;
    const std::size_t mine = order.contains(row.id) ? order[row.id] : n;
    std::size_t place = 0;
    while (place < rows.size() && order.contains(rows[place].id) && order[rows[place].id] < mine)
        ++place;
    return place;
}

} // namespace corvane
