// City sites, resource sources and wrecks: where a city, a mine or a treasure find may be, and the
// change of the game each makes.
#include "game/rules/special_cells.h"
#include "game/model/unit_types.h"

#include <algorithm>

namespace corvane {
namespace {} // namespace

// Walks the whole object list and stops at the first object of the kind on the cell, so an empty
// list answers false. Objects of other kinds on the cell are ignored, which lets a city and a mine
// checks each look only at their own kind.
bool ObjectOfKindAt(const CCorvane95Doc& doc, ObjectKind kind, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.Kind() == kind && o.x == x && o.y == y)
            return true;
    return false;
}

// Only the four site tiles give a type. The -1 lets CheckEstablishCity refuse, and makes
// ApplyEstablishCity fall back to the plain city type.
int CityTypeForSite(TileCode tile) {
    switch (tile) {
    case 82:
        return kTypeIgloo;
    case 91:
        return kTypeCity;
    case 109:
        return kTypeForestCity;
    case 112:
        return kTypeDesertCity;
    default:
        return -1;
    }
}

// The -1 for any other class makes CheckEstablishMine refuse, and makes ApplyEstablishMine fall
// back to the iron mine.
int MineTypeForResource(TerrainClass c) {
    switch (c) {
    case TerrainClass::Iron:
        return kTypeIronMine;
    case TerrainClass::Wood:
        return kTypeSawmill;
    case TerrainClass::Oil:
        return kTypeOilField;
    case TerrainClass::Gold:
        return kTypeGoldMine;
    default:
        return -1;
    }
}

// The player is not looked at, so any player's unit may found a city on a free site. Only an
// existing City object blocks; a unit or mine on the cell does not.
Verdict CheckEstablishCity(const CCorvane95Doc& doc, int /*player*/, int x, int y) {
    if (CityTypeForSite(doc.TileAt(x, y)) < 0 || ObjectOfKindAt(doc, ObjectKind::City, x, y))
        return Verdict::Silent();
    return Verdict::Ok();
}

// Only an existing Mine object on the source blocks a second one. The player argument plays no
// part.
Verdict CheckEstablishMine(const CCorvane95Doc& doc, int /*player*/, int x, int y) {
    if (MineTypeForResource(doc.TerrainClassAt(x, y)) < 0 || ObjectOfKindAt(doc, ObjectKind::Mine, x, y))
        return Verdict::Silent();
    return Verdict::Ok();
}

// Refuses silently on every class but Wreck; no object on the cell is consulted.
Verdict CheckTreasure(const CCorvane95Doc& doc, int /*player*/, int x, int y) {
    return doc.TerrainClassAt(x, y) == TerrainClass::Wreck ? Verdict::Ok() : Verdict::Silent();
}

// Does not repeat the check, so the server can apply what the client already decided. Every new
// city starts at strength 8 with 4 food and the owner's default tax, whatever the site.
City& ApplyEstablishCity(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t population,
                         std::string_view name, std::uint16_t id) {
    auto city = std::make_unique<City>();
    const int type = CityTypeForSite(doc.TileAt(x, y));
    city->type = U8(type < 0 ? kTypeCity : type);
    city->owner = U8(player);
    city->x = U8(x);
    city->y = U8(y);
    city->strength = 8;
    city->taxRate = doc.PlayerAt(player).DefaultTax();
    city->food = 4;
    city->population = population;
    city->SetName(name);
    return static_cast<City&>(*doc.AddObject(std::move(city), id));
}

Mine& ApplyEstablishMine(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id) {
    auto mine = std::make_unique<Mine>();
    const int type = MineTypeForResource(doc.TerrainClassAt(x, y));
    mine->type = U8(type < 0 ? kTypeIronMine : type);
    mine->owner = U8(player);
    mine->x = U8(x);
    mine->y = U8(y);
    mine->strength = 8;
    mine->amount = 1;
    mine->mineFlags = 0;
    return static_cast<Mine&>(*doc.AddObject(std::move(mine), id));
}

// Population example: a draw of 29 gives 129 inhabitants.
City& ApplyFoundCity(CCorvane95Doc& doc, int player, int x, int y, int populationDraw) {
    const std::string name = doc.cityNames.Next(doc.cityNameCounter);
    return ApplyEstablishCity(doc, player, x, y, static_cast<std::uint16_t>(100 + populationDraw), name);
}

TreasureFind ApplyTreasure(CCorvane95Doc& doc, int player, int x, int y, int draw) {
    // The tile is replaced before the no-treasure option is tested, so the cell changes even when
    // the find is empty.
    doc.SetTile(x, y, 60);
    TreasureFind find;
    if (doc.gameOptions & kGameOptionNoTreasure)
        return find;
    auto& p = doc.PlayerAt(player);
    int t = draw;
    // Draw 0 tries to advance the navy technology by one type. With tech 2 and research 1 the next
    // type is 4; if 4 is within lastNavyUnit, tech becomes 3 and 4 is reported. Otherwise the draw
    // is turned into 1 and pays money instead.
    if (t == 0) {
        const int next = p.NavyTech() + p.NavyResearch() + 1;
        if (next <= doc.lastNavyUnit) {
            p.SetNavyTech(U8(p.NavyTech() + 1));
            find.navyType = next;
        } else {
            t = 1;
        }
    }
    // Money is 25 times the draw divided by 3, at least 25. Draws 1 to 5 give 25, 6 gives 50, and
    // 14 gives 100. A negative draw finds nothing.
    if (t > 0) {
        find.money = 25 * std::max(1, t / 3);
        p.SetMoney(p.Money() + find.money);
    }
    return find;
}

} // namespace corvane
