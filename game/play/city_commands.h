// The city window's purchases as the person makes them (check, question, change, sound, command to the
// server), the city window's edits, and the delivery of research at the turn start.
#pragma once

#include "game/play/play_session.h"
#include "game/rules/city_rules.h"

#include <string_view>

namespace corvane {

bool BuyBank(PlaySession& ctx, City& city);
// A fort for a city without one, or the repair of a damaged one.
bool BuyFort(PlaySession& ctx, City& city);
bool BuyFactory(PlaySession& ctx, City& city);
bool BuyFarm(PlaySession& ctx, City& city);
bool BuyResearch(PlaySession& ctx, City& city, Category c);
// The unit a city's university discovered, bought there.
bool BuyDiscoveredUnit(PlaySession& ctx, City& city);

// The city window's edits as it closes (and the tax-rate dialog): the name (cut to 13 characters), the
// tax rate (0 to 100) and the fixed-rate mark (kCityFixedTax), reported as the city's record with
// those fields.
bool ChangeCity(PlaySession& ctx, City& city, std::string_view name, int taxRate, bool fixedTax);

// Turn start: every own city whose university was working delivers its discovery.
void CompleteResearch(PlaySession& ctx);

} // namespace corvane
