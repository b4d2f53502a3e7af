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

// The tax rate (0 to 60 by tens) that earns most over `horizon` turns, counting what the grown city then
// earns at the default rate for `tail` turns more, and that does not starve the city when another rate
// would not.
int PlanTaxRate(const City& city, const CCorvane95Map& map, int horizon, int tail);

// Dollars a bank adds per turn to a city of this population.
int BankYield(int population);

} // namespace corvane
