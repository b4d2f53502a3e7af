// The city window's purchases (bank, fort and its repair, arms factory, farm, university research) as a
// check and a change of the game each, and the rise of technology. The play session asks and tells;
// the server runs the same checks on what a client sends.
#pragma once

#include "game/rules/rule_support.h"

#include <optional>

namespace corvane {

inline constexpr int kBankPrice = 40;
inline constexpr int kFortPrice = 30;
inline constexpr int kFactoryPrice = 150;

enum class Category : int { Army = 0, Navy = 1, Air = 2 };
// The category a unit type belongs to: 10-29 army, 30-35 navy, 36-43 air force.
Category CategoryOf(int type);
// The game's limit for a category (lastLandUnit, lastNavyUnit, lastAirUnit).
int CategoryLimit(const CCorvane95Doc& doc, Category c);
// The player's technology level in a category (the last type he may buy there).
std::uint8_t TechnologyOf(const PlayerRecord& player, Category c);

// Whether the player may change this city at all (own, alive).
Verdict CheckOwnCity(const CCorvane95Doc& doc, int player, const GameObject* city);

Verdict CheckBuyBank(const CCorvane95Doc& doc, int player, const GameObject* city);
void ApplyBuyBank(CCorvane95Doc& doc, int player, City& city);

// A fort for a city without one, or the repair of a damaged one.
int FortRepairPrice(const City& city);
int FortPrice(const City& city);
Verdict CheckBuyFort(const CCorvane95Doc& doc, int player, const GameObject* city);
void ApplyBuyFort(CCorvane95Doc& doc, int player, City& city);

Verdict CheckBuyFactory(const CCorvane95Doc& doc, int player, const GameObject* city);
void ApplyBuyFactory(CCorvane95Doc& doc, int player, City& city);

// A farm costs $10 more for every farm around the city.
int FarmPrice(const CCorvane95Map& map, const City& city);
Verdict CheckBuyFarm(const CCorvane95Doc& doc, int player, const GameObject* city);
struct FarmPlaced {
    int farmsBefore;
    std::uint8_t x, y;
};
// Places the farm on the first free cell around the city and pays; nothing when there is no room.
std::optional<FarmPlaced> ApplyBuyFarm(CCorvane95Doc& doc, int player, City& city);

// The type a university would work on next: technology + research counter + 1 of the category.
int NextResearchType(const PlayerRecord& player, Category c);
int ResearchPrice(const PlayerRecord& player, Category c);
bool ResearchDoubles(const City& city, int type); // more than 4999 inhabitants, or types 18 and 21
// Whether the city's university may work on the category (without the money).
Verdict CheckResearch(const CCorvane95Doc& doc, int player, const City& city, Category c);
Verdict CheckBuyResearch(const CCorvane95Doc& doc, int player, const City& city, Category c);
// Pays and sets the university to work; true when the discovery comes twice.
bool ApplyBuyResearch(CCorvane95Doc& doc, int player, City& city, Category c);
// A delivered discovery takes its place in the research queue back.
void DeliverResearch(PlayerRecord& player, Category c);

// Raises the player's technology of a category by one, within its ceiling; false when it cannot rise.
bool RaiseTechnology(CCorvane95Doc& doc, int player, Category c);

} // namespace corvane
