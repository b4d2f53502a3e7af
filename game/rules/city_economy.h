// The city economy: growth, food from farms, income and the turn step applied to every own city.
#pragma once

#include "game/model/game_object.h"

namespace corvane {

class CCorvane95Map;

int GrowthRate(const City& city);
int NextInhabitants(const City& city);
int CityIncome(const City& city, int population);
int FarmYield(int farms);

struct EconomyStep {
    int food;       // new food stock (negative: starving)
    int population; // new population (inhabitants / 10)
    int income;     // dollars for the owner
    bool overTaxed; // the new over-taxed mark
    bool factoryCompleted;
};

// One turn of the city on the map: updates food, population and flags and returns the income.
// A finished arms factory is reported in the result; telling the owner is the caller's job.
EconomyStep RunCityEconomy(City& city, const CCorvane95Map& map);

} // namespace corvane
