// A unit entering a city site, a resource source or a wreck during play: the session draws what chance
// decides, and tells the player and the server.
#include "game/play/special_cell_commands.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"

namespace corvane {

// Handles a unit entering a city site, a resource source or a wreck. EnterSpecialCell picks the
// case from the terrain class and the unit's type. EstablishCity, EstablishMine and ExploreWreck
// each run the pure check, apply the change to the document, send the matching command and tell
// the player. Chance comes only from ctx.random. A city's population draw goes into
// ApplyFoundCity, and the command carries the resulting population and tax rate. A wreck's draw is
// sent in its own command before it is applied.
City* EstablishCity(PlaySession& ctx, int x, int y) {
    if (!CheckEstablishCity(ctx.doc, ctx.Player(), x, y))
        return nullptr;
    City& city = ApplyFoundCity(ctx.doc, ctx.Player(), x, y, ctx.random.Below(kCityPopulationDraws));
    ctx.Command(Cmd::EstablishCity, {city.id, x, y, city.population, city.taxRate}, city.Name());
    ctx.Sound(sound::kEstablish);
    ctx.Tip(str::kTipCityFounded, {Cp1252ToUtf8(city.Name())});
    return &city;
}

Mine* EstablishMine(PlaySession& ctx, int x, int y) {
    if (!CheckEstablishMine(ctx.doc, ctx.Player(), x, y))
        return nullptr;
    Mine& mine = ApplyEstablishMine(ctx.doc, ctx.Player(), x, y);
    ctx.Command(Cmd::EstablishMine, {mine.id, x, y});
    ctx.Sound(sound::kEstablish);
    ctx.Tip(str::kTipMineEstablished, {ctx.UnitName(mine.type)});
    return &mine;
}

void ExploreWreck(PlaySession& ctx, int x, int y) {
    if (!CheckTreasure(ctx.doc, ctx.Player(), x, y))
        return;
    // The draw goes out before ApplyTreasure, so the server gets the same number the find is taken
    // from.
    const int draw = ctx.random.Below(kTreasureDraws);
    ctx.Command(Cmd::Treasure, {x, y, draw});
    const TreasureFind find = ApplyTreasure(ctx.doc, ctx.Player(), x, y, draw);
    // With the no-treasure option the find is still applied and sent, but the player neither hears
    // nor sees anything.
    if (ctx.doc.gameOptions & kGameOptionNoTreasure)
        return;
    ctx.Sound(sound::kUniversity);
    if (find.navyType)
        ctx.Message(str::kTreasureBlueprints, {ctx.UnitName(find.navyType)});
    if (find.money) {
        ctx.MoneyChanged();
        ctx.Message(str::kTreasureMoney, {Num(find.money)});
    }
}

void EnterSpecialCell(PlaySession& ctx, Unit& unit) {
    const int x = unit.x, y = unit.y;
    const TerrainClass c = ctx.doc.TerrainClassAt(x, y);
    if (c == TerrainClass::CitySite) {
        // A city already on the site ends the call without a tip.
        if (ObjectOfKindAt(ctx.doc, ObjectKind::City, x, y))
            return;
        if (IsInfantry(unit.type))
            EstablishCity(ctx, x, y);
        else
            ctx.Tip(str::kTipCityNeedsInfantry);
    } else if (IsResource(c)) {
        if (ObjectOfKindAt(ctx.doc, ObjectKind::Mine, x, y))
            return;
        if (unit.type != kTypeBulldozer) {
            ctx.Tip(str::kTipResourceNeedsBulldozer);
            return;
        }
        EstablishMine(ctx, x, y);
        // This runs whether or not EstablishMine succeeded. Only the first unit of strength 0 on
        // the cell is removed, because the loop breaks right after RemoveObject.
        for (auto& o : ctx.doc.objects) {
            if (o.x == x && o.y == y && o.strength == 0 && o.Kind() == ObjectKind::Unit) {
                ctx.doc.RemoveObject(&o);
                break;
            }
        }
    } else if (c == TerrainClass::Wreck) {
        if (unit.type == kTypeShark)
            ExploreWreck(ctx, x, y);
        else
            ctx.Tip(str::kTipWreckNeedsShark);
    }
}

} // namespace corvane
