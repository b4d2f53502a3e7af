// City economy.
#include "game/rules/city_economy.h"

#include "game/model/corvane95_map.h"

#include <algorithm>
#include <array>

namespace corvane {

int GrowthRate(const City& c) {
    if (c.population > 99 && c.Starving())
        return -10;
    if (c.taxRate == 0)
        return 20;
    return 13 - c.taxRate / 4;
}

int NextInhabitants(const City& c) {
    const int p = c.population;
    return std::min((p + p * GrowthRate(c) / 100) * 10, 30000);
}

int CityIncome(const City& c, int p) {
    if (p >= 100 && c.Starving())
        return -(p * 5 / 100);
    int income;
    if (p < 90)
        income = -10;
    else if ((c.cityFlags & kCityOverTaxed) && c.taxRate > 60)
        income = 0;
    else if (p <= 99)
        income = 3;
    else
        income = static_cast<int>(8 + (p - 90) * 0.04536082474226804) * c.taxRate / 100;
    if (c.cityFlags & kCityBank)
        income += std::min(p / 50, 20);
    return income;
}

int FarmYield(int farms) {
    static constexpr std::array<int, 9> kYield = {0, 2, 3, 5, 8, 12, 17, 23, 30};
    return kYield[static_cast<std::size_t>(std::clamp(farms, 0, 8))];
}

EconomyStep RunCityEconomy(City& city, const CCorvane95Map& map) {
    EconomyStep step{};
    // 1. Food, with the consumption of the inhabitants reckoned on the old food state.
    int food = city.Starving() ? 0 : city.food;
    food += FarmYield(map.CountAdjacentFarms(city.x, city.y));
    food -= NextInhabitants(city) / 1000;
    food = std::min(food, 99);
    city.food = static_cast<std::uint8_t>(static_cast<std::int8_t>(food));
    step.food = food;
    // 2. Population, now with the new food state.
    city.population = static_cast<std::uint16_t>(std::min(NextInhabitants(city) / 10, 3000));
    step.population = city.population;
    // 3. Income with the new population and the old over-taxed mark.
    step.income = CityIncome(city, city.population);
    // 4. The over-taxed mark follows the rate.
    if (city.taxRate > 60)
        city.cityFlags |= kCityOverTaxed;
    else
        city.cityFlags &= static_cast<std::uint8_t>(~kCityOverTaxed);
    step.overTaxed = city.cityFlags & kCityOverTaxed;
    // 5. An arms factory under construction is finished.
    if (city.cityFlags & kCityFactoryBuilding) {
        city.cityFlags = static_cast<std::uint8_t>((city.cityFlags & ~kCityFactoryBuilding) | kCityFactory);
        step.factoryCompleted = true;
    }
    return step;
}

} // namespace corvane
