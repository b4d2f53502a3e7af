// Reckoning cities ahead on copies.
#include "game/ai/economy_plan.h"

#include "game/rules/city_economy.h"

#include <algorithm>

namespace corvane {
namespace {

// The tail turns in PlanTaxRate are always reckoned at this rate, whatever rate is being tried.
constexpr int kTailTaxRate = 50;

} // namespace

// Each turn runs the real economy step on the copy, so one turn's growth feeds the next; starves
// stays true once any turn's food falls below zero.
CityForecast ForecastCity(const City& city, const CCorvane95Map& map, int taxRate, int turns) {
    City copy;
    copy.CopyStateFrom(city);
    copy.taxRate = static_cast<std::uint8_t>(taxRate);
    CityForecast f;
    for (int t = 0; t < turns; ++t) {
        const EconomyStep step = RunCityEconomy(copy, map);
        f.income += step.income;
        f.starves = f.starves || step.food < 0;
    }
    f.population = copy.population;
    return f;
}

TaxPlan PlanTaxRate(const City& city, const CCorvane95Map& map, int horizon, int tail, bool fedFirst) {
    int best = city.taxRate, bestValue = 0;
    bool bestStarves = true, first = true;
    // Seven rates are tried, 0 to 60. The first is always taken, so city.taxRate is never the
    // result; a later rate replaces it only when strictly better, so ties go to the lower rate.
    for (int rate = 0; rate <= 60; rate += 10) {
        const CityForecast f = ForecastCity(city, map, rate, horizon);
        City grown;
        grown.CopyStateFrom(city);
        grown.population = static_cast<std::uint16_t>(f.population);
        grown.taxRate = kTailTaxRate;
        grown.cityFlags = static_cast<std::uint8_t>(grown.cityFlags & ~kCityOverTaxed);
        // The tail city has the forecast population and the over-taxed flag cleared; its income at
        // rate 50 counts `tail` times.
        const int value = f.income + tail * CityIncome(grown, f.population);
        // With fedFirst, a rate earning 250 that keeps the city fed beats one earning 300 that
        // starves it.
        const bool better =
            fedFirst ? (bestStarves && !f.starves) || (bestStarves == f.starves && value > bestValue)
                     : value > bestValue;
        if (first || better) {
            best = rate;
            bestValue = value;
            bestStarves = f.starves;
            first = false;
        }
    }
    return {best, bestStarves};
}

// Only the eight neighbours are checked; cells off the map are skipped, so a corner city has fewer
// chances.
bool FarmRoomNear(const CCorvane95Map& map, int x, int y) {
    for (int d = 0; d < 8; ++d) {
        const auto s = map.StepCell(x, y, d);
        if (!s.ok)
            continue;
        switch (map.TerrainClassAt(s.x, s.y)) {
        case TerrainClass::Grass:
        case TerrainClass::Forest:
        case TerrainClass::Desert:
        case TerrainClass::Snow:
        case TerrainClass::Road:
        case TerrainClass::Path:
            return true;
        default:
            break;
        }
    }
    return false;
}

// One dollar per 50 inhabitants, capped at 20: 730 gives 14, and 1000 or more gives 20.
int BankYield(int population) {
    return std::min(20, population / 50);
}

} // namespace corvane
