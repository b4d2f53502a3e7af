// The base, buying, selling, staying, holding and undoing.
#include "game/rules/base_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/record_sending.h"
#include "game/play/rule_sounds.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

void ShowCell(PlaySession& ctx, const GameObject& o) {
    ctx.play.cursorX = o.x;
    ctx.play.cursorY = o.y;
    ctx.User().CentreOn(o.x, o.y);
}

bool ShowNextBase(PlaySession& ctx) {
    std::vector<GameObject*> bases;
    for (auto& o : ctx.doc.objects)
        if (o.owner == ctx.Player() && o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            bases.push_back(&o);
    if (bases.empty())
        return false;
    for (GameObject* b : bases) {
        if (!ctx.play.visitedBases.contains(b->id)) {
            ctx.play.visitedBases.insert(b->id);
            ShowCell(ctx, *b);
            return true;
        }
    }
    ctx.play.visitedBases.clear();
    ctx.play.visitedBases.insert(bases.front()->id);
    ShowCell(ctx, *bases.front());
    return true;
}

bool TypeWithinTechnology(const CCorvane95Doc& doc, const PlayerRecord& p, int type) {
    if (type >= kFirstArmy && type <= kLastArmy)
        return type <= std::min<int>(doc.lastLandUnit, p.LandTech());
    if (type >= kFirstNavy && type <= kLastNavy)
        return type <= std::min<int>(doc.lastNavyUnit, p.NavyTech());
    if (type >= kFirstAir && type <= kLastAir)
        return type <= std::min<int>(doc.lastAirUnit, p.AirTech());
    return false;
}

} // namespace

Verdict CheckBasePlace(const CCorvane95Doc& doc, int x, int y) {
    switch (doc.TerrainClassAt(x, y)) {
    case TerrainClass::Mountain:
    case TerrainClass::Ocean:
    case TerrainClass::CitySite:
    case TerrainClass::Iron:
    case TerrainClass::Wood:
    case TerrainClass::Oil:
    case TerrainClass::Bones:
    case TerrainClass::Gold:
    case TerrainClass::Wreck:
        return Verdict::Message(str::kBadBasePlace);
    default:
        break;
    }
    for (const auto& o : doc.objects)
        if (AxisDistance(o.x, x, doc.width, doc.wrapEastWest) <= 9 &&
            AxisDistance(o.y, y, doc.height, doc.wrapNorthSouth) <= 9)
            return Verdict::Message(str::kBaseTooClose);
    return Verdict::Ok();
}

Unit& ApplyEstablishBase(CCorvane95Doc& doc, int player, int x, int y) {
    Unit& base = CreateUnit(doc, player, kTypeBase, x, y);
    auto& p = doc.players[static_cast<std::size_t>(player)];
    p.SetStatus(p.Status() | kStatusBaseEstablished);
    return base;
}

bool EstablishBase(PlaySession& ctx) {
    auto& me = ctx.Me();
    if (me.HasBase())
        return ShowNextBase(ctx);
    for (auto& o : ctx.doc.objects) {
        if (o.owner == ctx.Player() && o.type == kTypeBase && o.Kind() == ObjectKind::Unit) {
            // A base the server placed: show it and take the mark.
            ShowCell(ctx, o);
            me.SetStatus(me.Status() | kStatusBaseEstablished);
            ctx.SendStatus();
            return true;
        }
    }
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    if (auto v = CheckBasePlace(ctx.doc, x, y); !v) {
        ctx.Refuse(v);
        return false;
    }
    if (!ctx.Ask(str::kAskBase))
        return false;
    Unit& base = ApplyEstablishBase(ctx.doc, ctx.Player(), x, y);
    SendUnit(ctx, base);
    ctx.SendStatus();
    ctx.Sound(sound::kEstablish);
    ctx.Dialog({DialogKind::Base, base.id});
    return true;
}

Verdict CheckBuyUnit(const CCorvane95Doc& doc, int player, int type, int x, int y) {
    if (type < kTypeFlag || type >= kUnitTypeCount)
        return Verdict::Silent();
    const auto& p = doc.players[static_cast<std::size_t>(player)];
    bool base = false, factory = false, discovered = false;
    for (const auto& o : doc.objects) {
        if (o.owner != player || o.x != x || o.y != y)
            continue;
        if (o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            base = true;
        if (o.Kind() == ObjectKind::City) {
            const auto& c = static_cast<const City&>(o);
            factory = factory || (c.cityFlags & kCityFactory);
            discovered = discovered || ((c.cityFlags & kCityTechnology) && c.research == type);
        }
    }
    if (discovered)
        return Verdict::Ok();
    if (!(base || factory) || !TypeWithinTechnology(doc, p, type))
        return Verdict::Silent();
    return Verdict::Ok();
}

Unit* BuyUnit(PlaySession& ctx, int type, int x, int y) {
    if (auto v = CheckBuyUnit(ctx.doc, ctx.Player(), type, x, y); !v) {
        ctx.Refuse(v);
        return nullptr;
    }
    const int price = UnitCost(type);
    if (!ctx.CanAfford(price)) {
        ctx.Message(str::kNotEnoughMoney);
        return nullptr;
    }
    ctx.Pay(price);
    Unit& unit = CreateUnit(ctx.doc, ctx.Player(), type, x, y);
    ctx.Command(Cmd::BuyUnit, {unit.id, type, x, y});
    return &unit;
}

Unit* PostFlag(PlaySession& ctx) {
    Unit* dozer = ctx.Selected();
    if (!dozer || dozer->type != 13 || dozer->owner != ctx.Player())
        return nullptr;
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    if (!ctx.CanAfford(UnitCost(kTypeFlag))) {
        ctx.Refuse(Verdict::Status(str::kNotEnoughCash, sound::kPinpon));
        return nullptr;
    }
    for (const auto& o : ctx.doc.objects) {
        if (o.type == kTypeFlag && o.x == x && o.y == y) {
            ctx.Message(str::kFlagAlreadyHere);
            return nullptr;
        }
    }
    ctx.Pay(UnitCost(kTypeFlag));
    Unit& flag = CreateUnit(ctx.doc, ctx.Player(), kTypeFlag, x, y);
    flag.moves = 10;
    ctx.Status(str::kFlagPosted);
    ctx.Command(Cmd::BuyUnit, {flag.id, kTypeFlag, x, y});
    SendUnit(ctx, flag);
    return &flag;
}

bool BuyRadar(PlaySession& ctx) {
    auto& me = ctx.Me();
    if (me.Status() & kStatusRadar)
        return false;
    if (!ctx.Ask(str::kAskRadar))
        return false;
    constexpr int kRadarPrice = 150;
    if (!ctx.CanAfford(kRadarPrice)) {
        ctx.Message(str::kNotEnoughMoney);
        return false;
    }
    if (ctx.Online()) {
        ctx.Command(Cmd::BuyRadar, {});
        if (ctx.replies) {
            const std::string reply = ctx.replies->ReadLine();
            if (reply != "OK") {
                if (ctx.Interactive())
                    ctx.User().ShowText(reply);
                return false;
            }
        }
    }
    ctx.Pay(kRadarPrice);
    me.SetStatus(me.Status() | kStatusRadar);
    return true;
}

int SellPrice(const Unit& unit) {
    return UnitCost(unit.type) * unit.strength / 16;
}

Verdict CheckSellUnit(const CCorvane95Doc& doc, int player, const GameObject* unit) {
    if (!unit || unit->Kind() != ObjectKind::Unit || unit->owner != player || unit->type < kTypeFlag ||
        !doc.objects.FindById(unit->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplySellUnit(CCorvane95Doc& doc, Unit& unit) {
    for (Unit* p : PassengersOf(doc, unit.id))
        p->carrier = 0;
    doc.RemoveObject(&unit);
}

bool SellUnit(PlaySession& ctx, Unit& unit) {
    if (auto v = CheckSellUnit(ctx.doc, ctx.Player(), &unit); !v)
        return false;
    const int price = SellPrice(unit);
    if (!ctx.Ask(str::kAskSell, {Num(price)}))
        return false;
    const std::uint16_t id = unit.id;
    ctx.Earn(price);
    ApplySellUnit(ctx.doc, unit);
    if (ctx.play.selected == id)
        ctx.play.ClearModes();
    if (ctx.play.undo && ctx.play.undo->id == id)
        ctx.play.undo.reset();
    ctx.Sound(sound::kCrush);
    ctx.Command(Cmd::SellUnit, {id});
    return true;
}

void Stay(PlaySession& ctx, Unit& unit) {
    unit.moves = 10;
    ctx.play.selected = 0;
    SendUnit(ctx, unit);
}

void Hold(PlaySession& ctx, Unit& unit) {
    unit.unitFlags ^= 0x01;
    if (unit.unitFlags & 0x01)
        ctx.play.selected = 0;
    ctx.Sound(sound::kSelect);
    SendUnit(ctx, unit);
}

bool Undo(PlaySession& ctx) {
    if (!ctx.play.undo)
        return false;
    const UndoStep step = *ctx.play.undo;
    Unit* unit = ctx.FindUnit(step.id);
    if (!unit || unit->owner != ctx.Player() || unit->moves <= 10)
        return false;
    unit->x = step.x;
    unit->y = step.y;
    unit->moves = step.moves;
    unit->carrier = step.carrier;
    // Passengers of a transport come back with it.
    for (Unit* p : PassengersOf(ctx.doc, unit->id, true)) {
        p->x = step.x;
        p->y = step.y;
    }
    ctx.play.undo.reset();
    ctx.Command(Cmd::UndoMove, {step.id, step.x, step.y, step.moves, step.carrier});
    return true;
}

} // namespace corvane
