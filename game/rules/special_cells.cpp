// City sites, resource sources and wrecks.
#include "game/rules/special_cells.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

namespace corvane {
namespace {

bool ObjectOfKindAt(const CCorvane95Doc& doc, ObjectKind kind, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.Kind() == kind && o.x == x && o.y == y)
            return true;
    return false;
}

bool IsResource(TerrainClass c) {
    return c == TerrainClass::Iron || c == TerrainClass::Wood || c == TerrainClass::Oil ||
           c == TerrainClass::Gold;
}

} // namespace

int CityTypeForSite(TileCode tile) {
    switch (tile) {
    case 82:
        return 4;
    case 91:
        return 1;
    case 109:
        return 6;
    case 112:
        return 5;
    default:
        return -1;
    }
}

int MineTypeForResource(TerrainClass c) {
    switch (c) {
    case TerrainClass::Iron:
        return 2;
    case TerrainClass::Wood:
        return 0;
    case TerrainClass::Oil:
        return 7;
    case TerrainClass::Gold:
        return 8;
    default:
        return -1;
    }
}

City& ApplyEstablishCity(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t population,
                         std::string_view name, std::uint16_t id) {
    auto city = std::make_unique<City>();
    const int type = CityTypeForSite(doc.TileAt(x, y));
    city->type = U8(type < 0 ? 1 : type);
    city->owner = U8(player);
    city->x = U8(x);
    city->y = U8(y);
    city->strength = 8;
    city->taxRate = doc.players[static_cast<std::size_t>(player)].DefaultTax();
    city->food = 4;
    city->population = population;
    city->SetName(name);
    return static_cast<City&>(*doc.AddObject(std::move(city), id));
}

Mine& ApplyEstablishMine(CCorvane95Doc& doc, int player, int x, int y, std::uint16_t id) {
    auto mine = std::make_unique<Mine>();
    const int type = MineTypeForResource(doc.TerrainClassAt(x, y));
    mine->type = U8(type < 0 ? 2 : type);
    mine->owner = U8(player);
    mine->x = U8(x);
    mine->y = U8(y);
    mine->strength = 8;
    mine->amount = 1;
    mine->mineFlags = 0;
    return static_cast<Mine&>(*doc.AddObject(std::move(mine), id));
}

City* EstablishCity(PlaySession& ctx, int x, int y) {
    if (CityTypeForSite(ctx.doc.TileAt(x, y)) < 0 || ObjectOfKindAt(ctx.doc, ObjectKind::City, x, y))
        return nullptr;
    City& city = ApplyEstablishCity(ctx.doc, ctx.Player(), x, y, 0, {});
    ctx.doc.NameNewCity(city, ctx.random);
    ctx.Command(Cmd::EstablishCity, {city.id, x, y, city.population, city.taxRate}, city.Name());
    ctx.Sound(sound::kEstablish);
    ctx.Tip(str::kTipCityFounded, {Cp1252ToUtf8(city.Name())});
    return &city;
}

Mine* EstablishMine(PlaySession& ctx, int x, int y) {
    if (MineTypeForResource(ctx.doc.TerrainClassAt(x, y)) < 0 ||
        ObjectOfKindAt(ctx.doc, ObjectKind::Mine, x, y))
        return nullptr;
    Mine& mine = ApplyEstablishMine(ctx.doc, ctx.Player(), x, y);
    ctx.Command(Cmd::EstablishMine, {mine.id, x, y});
    ctx.Sound(sound::kEstablish);
    ctx.Tip(str::kTipMineEstablished, {ctx.UnitName(mine.type)});
    return &mine;
}

TreasureFind ApplyTreasure(CCorvane95Doc& doc, int player, int x, int y, int draw) {
    doc.SetTile(x, y, 60);
    TreasureFind find;
    if (doc.gameOptions & kGameOptionNoTreasure)
        return find;
    auto& p = doc.players[static_cast<std::size_t>(player)];
    int t = draw;
    if (t == 0) {
        const int next = p.NavyTech() + p.NavyResearch() + 1;
        if (next <= doc.lastNavyUnit) {
            p.SetNavyTech(U8(p.NavyTech() + 1));
            find.navyType = next;
        } else {
            t = 1;
        }
    }
    if (t > 0) {
        find.money = 25 * std::max(1, t / 3);
        p.SetMoney(p.Money() + find.money);
    }
    return find;
}

void ExploreWreck(PlaySession& ctx, int x, int y) {
    const int draw = ctx.random.Below(15);
    ctx.Command(Cmd::Treasure, {x, y, draw});
    const TreasureFind find = ApplyTreasure(ctx.doc, ctx.Player(), x, y, draw);
    if (ctx.doc.gameOptions & kGameOptionNoTreasure)
        return;
    ctx.Sound(sound::kUniversity);
    if (find.navyType)
        ctx.Message(str::kTreasureBlueprints, {ctx.UnitName(find.navyType)});
    if (find.money) {
        ctx.User().MoneyChanged();
        ctx.Message(str::kTreasureMoney, {Num(find.money)});
    }
}

void EnterSpecialCell(PlaySession& ctx, Unit& unit) {
    const int x = unit.x, y = unit.y;
    const TerrainClass c = ctx.doc.TerrainClassAt(x, y);
    if (c == TerrainClass::CitySite) {
        if (ObjectOfKindAt(ctx.doc, ObjectKind::City, x, y))
            return;
        if (IsInfantry(unit.type))
            EstablishCity(ctx, x, y);
        else
            ctx.Tip(str::kTipCityNeedsInfantry);
    } else if (IsResource(c)) {
        if (ObjectOfKindAt(ctx.doc, ObjectKind::Mine, x, y))
            return;
        if (unit.type != 13) {
            ctx.Tip(str::kTipResourceNeedsBulldozer);
            return;
        }
        EstablishMine(ctx, x, y);
        for (auto& o : ctx.doc.objects) {
            if (o.x == x && o.y == y && o.strength == 0 && o.Kind() == ObjectKind::Unit) {
                ctx.doc.RemoveObject(&o);
                break;
            }
        }
    } else if (c == TerrainClass::Wreck) {
        if (unit.type == 33)
            ExploreWreck(ctx, x, y);
        else
            ctx.Tip(str::kTipWreckNeedsShark);
    }
}

} // namespace corvane
