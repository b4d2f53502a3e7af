// The computer player's economy plan: a city's next turns reckoned ahead on a copy (growth, food,
// income) to choose its tax rate and to see hunger coming, and the payback of the purchases.
#pragma once

#include "game/model/corvane95_map.h"
#include "game/model/game_object.h"

namespace corvane {

struct CityForecast {
    int income = 0;       // dollars over the turns reckoned
    int population = 0;   // at the end
    bool starves = false; // the food runs out on the way
};

// The city's next `turns` turns at a tax rate, on a copy; the city itself is not touched.
CityForecast ForecastCity(const City& city, const CCorvane95Map& map, int taxRate, int turns);

struct TaxPlan {
    int rate = 0;
    bool starves = false; // the city runs out of food on the way at that rate
};

// The tax rate (0 to 60 by tens) that earns most over `horizon` turns, counting what the grown city then
// earns at the default rate for `tail` turns more. With fedFirst a rate that keeps the city fed beats
// any that starves it; without, the plan shows what more food would be worth.
TaxPlan PlanTaxRate(const City& city, const CCorvane95Map& map, int horizon, int tail, bool fedFirst);

// Whether a farm bought for the city at (x, y) finds a cell: open ground, or a road or path, next to it
// (where the map puts farms).
bool FarmRoomNear(const CCorvane95Map& map, int x, int y);

// Dollars a bank adds per turn to a city of this population.
int BankYield(int population);

} // namespace corvane
