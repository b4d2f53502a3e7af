// What happens when a unit enters a city site, a resource source or a wreck: cities and mines are
// founded, wrecks give up their treasure.
#pragma once

#include "game/model/game_options.h"
#include "game/rules/rule_support.h"

#include <string_view>

namespace corvane {

inline constexpr std::uint8_t kGameOptionNoTreasure = game_options::kNoTreasure;
// A new city's population is 100 plus a draw below this; a treasure is a draw below kTreasureDraws.
inline constexpr int kCityPopulationDraws = 30;
inline constexpr int kTreasureDraws = 15;

// Whether an object of this kind stands on the cell.
bool ObjectOfKindAt(const CCorvane95Doc& doc, ObjectKind kind, int x, int y);
// The city type of a site tile (82 snow, 91 grass, 109 forest, 112 desert); -1 for other tiles.
int CityTypeForSite(TileCode tile);
// The mine type of a resource class (iron mine, sawmill, oil field, gold mine); -1 for other classes.
int MineTypeForResource(TerrainClass c);

// A city is founded on a city site that holds none yet, a mine on a resource source that holds none
// yet, and a wreck is explored where there is one. The refusals are silent: the unit just stands there.
Verdict CheckEstablishCity(const CCorvane95Doc& doc, int player, int x, int y);
Verdict CheckEstablishMine(const CCorvane95Doc& doc, int player, int x, int y);
Verdict CheckTreasure(const CCorvane95Doc& doc, int player, int x, int y);

// The new objects as the server applies them too. The city takes its name and population as given;
// id 0 hands out the next free id.
City& ApplyEstablishCity(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t population,
                         std::string_view name, std::uint16_t id = 0);
Mine& ApplyEstablishMine(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id = 0);
// The player's own founding: the next name of the game's list, and 100 plus the draw
// (0 to kCityPopulationDraws - 1) inhabitants.
City& ApplyFoundCity(CCorvane95Doc& doc, int player, int x, int y, int populationDraw);

// A Shark explores a wreck: the draw t (0-14) decides. The result is what the player found.
struct TreasureFind {
    int money = 0;
    int navyType = 0; // the navy type discovered, 0 when none
};
TreasureFind ApplyTreasure(CCorvane95Doc& doc, int player, int x, int y, int draw);

} // namespace corvane
