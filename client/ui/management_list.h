// The management window's lists: which own objects each shows, the text of every cell, the city
// filters, the sort keys and the summary line. No widgets here, so the rules can be tested alone.
#pragma once

#include "world/corvane95_doc.h"

#include <array>
#include <cstdint>
#include <string>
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

bool CityPassesFilters(const CCorvane95Map& map, const City& city, const CityFilters& filters);
ManageRow MakeRow(const CCorvane95Doc& doc, const GameObject& object);
ManageListing BuildListing(const CCorvane95Doc& doc, int player, ManageKind kind, const CityFilters& filters);

// A mine's worth in the summary: amount x 5, plus 10 (factory) or 5 with a truck, x2 for types 0 and 7, x3
// for 8.
int MineValue(const Mine& mine);

// Sorts by a column (0-based); descending reverses. The mines' factory column keeps no order.
void SortRows(std::vector<ManageRow>& rows, ManageKind kind, int column, bool descending);

} // namespace corvane
