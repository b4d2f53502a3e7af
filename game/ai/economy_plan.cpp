// Reckoning cities ahead on copies.
#include "game/ai/economy_plan.h"

#include "game/rules/city_economy.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr int kTailTaxRate = 50;

} // namespace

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

int PlanTaxRate(const City& city, const CCorvane95Map& map, int horizon, int tail) {
    int best = city.taxRate, bestValue = 0;
    bool bestStarves = true, first = true;
    for (int rate = 0; rate <= 60; rate += 10) {
        const CityForecast f = ForecastCity(city, map, rate, horizon);
        City grown;
        grown.CopyStateFrom(city);
        grown.population = static_cast<std::uint16_t>(f.population);
        grown.taxRate = kTailTaxRate;
        grown.cityFlags = static_cast<std::uint8_t>(grown.cityFlags & ~kCityOverTaxed);
        const int value = f.income + tail * CityIncome(grown, f.population);
        // A rate that keeps the city fed beats any that starves it.
        if (first || (bestStarves && !f.starves) || (bestStarves == f.starves && value > bestValue)) {
            best = rate;
            bestValue = value;
            bestStarves = f.starves;
            first = false;
        }
    }
    return best;
}

int BankYield(int population) {
    return std::min(20, population / 50);
}

} // namespace corvane
