// The management window's lists: which own objects each shows, the text of every cell, the city
// filters, the sort keys and the summary line. No widgets here, so the rules can be tested alone.
#pragma once

#include "game/model/corvane95_doc.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

enum class ManageKind : int { Cities = 0, Mines = 1, Units = 2 };

// Three-state filters: 0 cities without it, 1 with it, 2 either.
struct CityFilters {
    int university = 2;
    int factory = 2;
    int fortify = 2;
    int bank = 2;
    int farm = 2;
};

struct ManageRow {
    std::uint16_t id = 0;
    int icon = 0; // object sprite number
    std::vector<std::string> cells;
    std::string nameKey;          // byte-order name, for sorting
    std::array<int, 5> numbers{}; // numeric sort keys by column
};

struct ManageListing {
    std::vector<ManageRow> rows;
    std::string summary;
};

int ColumnCount(ManageKind kind);
int ColumnHeaderId(ManageKind kind, int column);
int DefaultColumnWidth(ManageKind kind, int column);

// Each own city's food as it stood when the current turn began, for the "+" or "-" after the city list's
// food. Neither the city record nor the saved game keeps an earlier value, so the client remembers it:
// when the game is opened, and again when a turn starts here, before the turn's economy changes the food.
class FoodMemory {
public:
    // The food of the player's cities now; a player below 0 takes every city (before a turn changes
    // hands, when the next player is not yet known).
    void Remember(const CCorvane95Doc& doc, int player);
    // "+" when the food rose since it was remembered, "-" when it fell; nothing when it is unchanged or
    // the city was not remembered (founded or taken during this turn).
    std::string Trend(const City& city) const;

private:
    std::unordered_map<std::uint16_t, int> food_;
};

bool CityPassesFilters(const CCorvane95Map& map, const City& city, const CityFilters& filters);
// Whether the list of this kind shows the object as one of the player's (with the filters, for cities).
bool Listed(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters,
            const GameObject& object);
// With a food memory the city's food carries its trend.
ManageRow MakeRow(const CCorvane95Doc& doc, const GameObject& object, const FoodMemory* food = nullptr);
ManageListing BuildListing(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters,
                           const FoodMemory* food = nullptr);
// The summary line alone, after single rows changed.
std::string ListingSummary(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters);

// A mine's worth in the summary: amount x 5, plus 10 (factory) or 5 with a truck, x2 for types 0 and 7, x3
// for 8.
int MineValue(const Mine& mine);

// Sorts by a column (0-based); descending reverses. The mines' factory column keeps no order.
void SortRows(std::vector<ManageRow>& rows, ManageKind kind, int column, bool descending);
// Where the row of an object that came into the list goes among the rows shown: after its equals in the
// sorted column, or (unsorted, or a column without order) where building the list again would put it.
// sortColumn below 0: unsorted.
std::size_t NewRowPlace(const CCorvane95Doc& doc, const std::vector<ManageRow>& rows, const ManageRow& row,
                        ManageKind kind, int sortColumn, bool descending);

} // namespace corvane
