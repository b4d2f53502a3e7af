// What happens when a unit enters a city site, a resource source or a wreck: cities and mines are
// founded, wrecks give up their treasure.
#pragma once

#include "game/play/play_session.h"

namespace corvane {

inline constexpr std::uint8_t kGameOptionNoTreasure = 0x80;

// Called after every move onto a cell.
void EnterSpecialCell(PlaySession& ctx, Unit& unit);

// The city type of a site tile (82 snow, 91 grass, 109 forest, 112 desert); -1 for other tiles.
int CityTypeForSite(TileCode tile);
// The mine type of a resource class (iron mine, sawmill, oil field, gold mine); -1 for other classes.
int MineTypeForResource(TerrainClass c);

// The new objects as the server applies them too. The city takes its name and population as given;
// id 0 hands out the next free id.
City& ApplyEstablishCity(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t population,
                         std::string_view name, std::uint16_t id = 0);
Mine& ApplyEstablishMine(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id = 0);

City* EstablishCity(PlaySession& ctx, int x, int y);
Mine* EstablishMine(PlaySession& ctx, int x, int y);

// A Shark explores a wreck: the draw t (0-14) decides. The result is what the player found.
struct TreasureFind {
    int money = 0;
    int navyType = 0; // the navy type discovered, 0 when none
};
TreasureFind ApplyTreasure(CCorvane95Doc& doc, int player, int x, int y, int draw);
void ExploreWreck(PlaySession& ctx, int x, int y);

} // namespace corvane
