// The city window's purchases (bank, fort and its repair, arms factory, farm, university research, a
// discovered unit) and the completion of research at the turn start.
#pragma once

#include "game/play/rule_context.h"

namespace corvane {

enum class Category : int { Army = 0, Navy = 1, Air = 2 };
// The category a unit type belongs to: 10-29 army, 30-35 navy, 36-43 air force.
Category CategoryOf(int type);
// The game's limit for a category (lastLandUnit, lastNavyUnit, lastAirUnit).
int CategoryLimit(const CCorvane95Doc& doc, Category c);
// The player's technology level in a category (the last type he may buy there).
std::uint8_t TechnologyOf(const PlayerRecord& player, Category c);

// Whether the player may change this city at all (own, alive).
Verdict CheckOwnCity(const CCorvane95Doc& doc, int player, const GameObject* city);

bool BuyBank(RuleContext& ctx, City& city);
// A fort for a city without one, or the repair of a damaged one.
bool BuyFort(RuleContext& ctx, City& city);
int FortRepairPrice(const City& city);
bool BuyFactory(RuleContext& ctx, City& city);
int FarmPrice(const CCorvane95Map& map, const City& city);
bool BuyFarm(RuleContext& ctx, City& city);

// The type a university would work on next: technology + research counter + 1 of the category.
int NextResearchType(const PlayerRecord& player, Category c);
bool ResearchDoubles(const City& city, int type); // more than 4999 inhabitants, or types 18 and 21
Verdict CheckResearch(const CCorvane95Doc& doc, int player, const City& city, Category c);
bool BuyResearch(RuleContext& ctx, City& city, Category c);
// The unit a city's university discovered, bought there.
bool BuyDiscoveredUnit(RuleContext& ctx, City& city);

// The city window's edits as it closes (and the tax-rate dialog): the name (cut to 13 characters), the
// tax rate (0 to 100) and the fixed-rate mark (cityFlags 0x20), reported as the city's record with
// those fields.
inline constexpr std::uint8_t kCityFixedTax = 0x20;
bool ChangeCity(RuleContext& ctx, City& city, std::string_view name, int taxRate, bool fixedTax);

// Turn start: every own city whose university was working delivers its discovery.
void CompleteResearch(RuleContext& ctx);
// Raises the player's technology of a category by one, within its ceiling; false when it cannot rise.
bool RaiseTechnology(CCorvane95Doc& doc, int player, Category c);

} // namespace corvane
