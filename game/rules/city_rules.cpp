// City purchases and research.
#include "game/rules/city_rules.h"

#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/rule_sounds.h"
#include "game/rules/base_rules.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

constexpr int kBankPrice = 40;
constexpr int kFortPrice = 30;
constexpr int kFactoryPrice = 150;
constexpr std::uint8_t kGameOptionNoFactories = 0x08;

// Question, money, then the purchase: what every city button does.
bool AskAndAfford(RuleContext& ctx, int question, const std::vector<std::string>& args, int price) {
    if (!ctx.Ask(question, args))
        return false;
    if (!ctx.CanAfford(price)) {
        ctx.Message(str::kNotEnoughMoney);
        return false;
    }
    return true;
}

std::uint8_t ResearchCounter(const PlayerRecord& p, Category c) {
    switch (c) {
    case Category::Army:
        return p.LandResearch();
    case Category::Navy:
        return p.NavyResearch();
    case Category::Air:
        return p.AirResearch();
    }
    return 0;
}

void SetResearchCounter(PlayerRecord& p, Category c, int v) {
    const auto b = U8(std::clamp(v, 0, 255));
    switch (c) {
    case Category::Army:
        p.SetLandResearch(b);
        break;
    case Category::Navy:
        p.SetNavyResearch(b);
        break;
    case Category::Air:
        p.SetAirResearch(b);
        break;
    }
}

} // namespace

std::uint8_t TechnologyOf(const PlayerRecord& p, Category c) {
    switch (c) {
    case Category::Army:
        return p.LandTech();
    case Category::Navy:
        return p.NavyTech();
    case Category::Air:
        return p.AirTech();
    }
    return 0;
}

Category CategoryOf(int type) {
    if (type >= kFirstAir)
        return Category::Air;
    if (type >= kFirstNavy)
        return Category::Navy;
    return Category::Army;
}

int CategoryLimit(const CCorvane95Doc& doc, Category c) {
    switch (c) {
    case Category::Army:
        return doc.lastLandUnit;
    case Category::Navy:
        return doc.lastNavyUnit;
    case Category::Air:
        return doc.lastAirUnit;
    }
    return 0;
}

Verdict CheckOwnCity(const CCorvane95Doc& doc, int player, const GameObject* city) {
    if (!city || city->Kind() != ObjectKind::City || city->owner != player || !doc.objects.FindById(city->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

bool BuyBank(RuleContext& ctx, City& city) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) || (city.cityFlags & kCityBank))
        return false;
    if (!AskAndAfford(ctx, str::kAskBank, {}, kBankPrice))
        return false;
    ctx.Pay(kBankPrice);
    city.cityFlags |= kCityBank;
    ctx.Sound(sound::kMoney);
    ctx.Command(Cmd::BuyBank, {city.id});
    return true;
}

int FortRepairPrice(const City& city) {
    return (8 - std::min<int>(city.strength, 8)) * kFortPrice / 8;
}

bool BuyFort(RuleContext& ctx, City& city) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city))
        return false;
    int price = kFortPrice;
    if (city.cityFlags & kCityFort) {
        if (city.strength >= 8)
            return false; // intact: nothing to repair
        price = FortRepairPrice(city);
        if (!AskAndAfford(ctx, str::kAskRepairFort, {Num(city.strength), Num(price)}, price))
            return false;
    } else if (!AskAndAfford(ctx, str::kAskFort, {}, price)) {
        return false;
    }
    ctx.Pay(price);
    city.cityFlags |= kCityFort;
    city.strength = 8;
    ctx.Command(Cmd::BuyFort, {city.id});
    return true;
}

bool BuyFactory(RuleContext& ctx, City& city) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) ||
        (city.cityFlags & (kCityFactory | kCityFactoryBuilding)) ||
        (ctx.doc.gameOptions & kGameOptionNoFactories))
        return false;
    if (!AskAndAfford(ctx, str::kAskFactory, {}, kFactoryPrice))
        return false;
    ctx.Pay(kFactoryPrice);
    city.cityFlags |= kCityFactoryBuilding;
    ctx.Command(Cmd::BuyFact, {city.id});
    return true;
}

int FarmPrice(const CCorvane95Map& map, const City& city) {
    return (map.CountAdjacentFarms(city.x, city.y) + 1) * 10;
}

bool BuyFarm(RuleContext& ctx, City& city) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city))
        return false;
    const int farms = ctx.doc.CountAdjacentFarms(city.x, city.y);
    const int price = (farms + 1) * 10;
    if (!AskAndAfford(ctx, str::kAskFarm, {Num(price)}, price))
        return false;
    std::uint8_t x = city.x, y = city.y;
    if (!ctx.doc.PlaceFarmNear(x, y)) {
        ctx.Message(str::kNoRoomForFarm);
        return false;
    }
    ctx.Pay(price);
    ctx.Sound(ctx.doc.Random().Below(2) == 0 ? sound::kCow : sound::kHorse);
    ctx.Command(Cmd::BuyFarm, {farms, x, y, ctx.doc.TileAt(x, y)});
    return true;
}

int NextResearchType(const PlayerRecord& player, Category c) {
    return TechnologyOf(player, c) + ResearchCounter(player, c) + 1;
}

bool ResearchDoubles(const City& city, int type) {
    return city.population > 499 || type == 18 || type == 21;
}

Verdict CheckResearch(const CCorvane95Doc& doc, int player, const City& city, Category c) {
    if (!CheckOwnCity(doc, player, &city) || (city.cityFlags & (kCityUniversity | kCityTechnology)))
        return Verdict::Silent();
    // Research beyond the game's limit would be paid for and never delivered.
    if (NextResearchType(doc.players[static_cast<std::size_t>(player)], c) > CategoryLimit(doc, c))
        return Verdict::Message(str::kNeedBaseTechnology);
    return Verdict::Ok();
}

bool BuyResearch(RuleContext& ctx, City& city, Category c) {
    if (auto v = CheckResearch(ctx.doc, ctx.Player(), city, c); !v) {
        ctx.Refuse(v);
        return false;
    }
    auto& me = ctx.Me();
    const int type = NextResearchType(me, c);
    const int price = 2 * UnitCost(type);
    if (!AskAndAfford(ctx, str::kAskUniversity, {Num(price)}, price))
        return false;
    ctx.Pay(price);
    ctx.Message(str::kUniversityWorking);
    const bool doubles = ResearchDoubles(city, type);
    city.research = U8(type);
    city.cityFlags |= kCityUniversity;
    SetResearchCounter(me, c, ResearchCounter(me, c) + (doubles ? 2 : 1));
    ctx.Command(Cmd::BuyUniv, {city.id, static_cast<int>(c), doubles ? 1 : 0});
    return true;
}

bool BuyDiscoveredUnit(RuleContext& ctx, City& city) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) || !(city.cityFlags & kCityTechnology))
        return false;
    const int type = city.research;
    if (!ctx.Ask(str::kAskDiscoveredUnit, {ctx.UnitName(type), Num(UnitCost(type))}))
        return false;
    return BuyUnit(ctx, type, city.x, city.y) != nullptr;
}

bool ChangeCity(RuleContext& ctx, City& city, std::string_view name, int taxRate, bool fixedTax) {
    if (!CheckOwnCity(ctx.doc, ctx.Player(), &city) || taxRate < 0 || taxRate > 100)
        return false;
    City edited;
    edited.SetName(name.substr(0, std::min<std::size_t>(name.size(), 13)));
    edited.taxRate = U8(taxRate);
    edited.cityFlags = fixedTax ? U8(city.cityFlags | kCityFixedTax) : U8(city.cityFlags & ~kCityFixedTax);
    SendCity(ctx.doc, city, &edited, kMaskCityName | kMaskCityTax | kMaskCityFlags);
    return true;
}

bool RaiseTechnology(CCorvane95Doc& doc, int player, Category c) {
    auto& p = doc.players[static_cast<std::size_t>(player)];
    switch (c) {
    case Category::Army:
        if (p.LandTech() >= kLastArmy)
            return false;
        p.SetLandTech(U8(p.LandTech() + 1));
        return true;
    case Category::Navy:
        if (p.NavyTech() >= kLastNavy)
            return false;
        p.SetNavyTech(U8(p.NavyTech() + 1));
        return true;
    case Category::Air: {
        if (p.AirTech() >= kLastAir)
            return false;
        if (p.AirTech() == 42) {
            // The last step (the Nuclear) only comes from a university that works on it.
            bool workingOnNuclear = false;
            for (const auto& o : doc.objects)
                if (o.Kind() == ObjectKind::City && o.owner == player &&
                    static_cast<const City&>(o).research == 43)
                    workingOnNuclear = true;
            if (!workingOnNuclear)
                return false;
        }
        p.SetAirTech(U8(p.AirTech() + 1));
        return true;
    }
    }
    return false;
}

void CompleteResearch(RuleContext& ctx) {
    const int player = ctx.Player();
    std::vector<City*> cities;
    for (auto& o : ctx.doc.objects)
        if (o.Kind() == ObjectKind::City && o.owner == player &&
            (static_cast<City&>(o).cityFlags & kCityUniversity))
            cities.push_back(static_cast<City*>(&o));
    for (City* city : cities) {
        city->cityFlags &= static_cast<std::uint8_t>(~kCityUniversity);
        const int t = city->research;
        const Category c = CategoryOf(t);
        if (t < kTypeFlag || t > CategoryLimit(ctx.doc, c)) {
            SendCity(ctx.doc, *city);
            continue;
        }
        auto& me = ctx.Me();
        city->cityFlags |= kCityTechnology;
        Unit& first = CreateUnit(ctx.doc, player, t, city->x, city->y);
        const bool firstRise = RaiseTechnology(ctx.doc, player, c);
        // Each delivered discovery takes its place in the research queue back.
        SetResearchCounter(me, c, ResearchCounter(me, c) - 1);
        ctx.Dialog({DialogKind::NewUnit, first.id, city->id, t});
        ctx.Sound(sound::kUniversity);

        int secondCategory = -1;
        int secondId = -1;
        const int next = t + 1;
        const bool secondFits = (IsArmy(t) && next <= ctx.doc.lastLandUnit) ||
                                (IsNavy(t) && next <= ctx.doc.lastNavyUnit) ||
                                (IsAirForce(t) && next <= ctx.doc.lastAirUnit - 1);
        if (ResearchDoubles(*city, t) && secondFits) {
            Unit& second = CreateUnit(ctx.doc, player, next, city->x, city->y);
            secondId = second.id;
            if (RaiseTechnology(ctx.doc, player, CategoryOf(next)))
                secondCategory = static_cast<int>(CategoryOf(next));
            SetResearchCounter(me, c, ResearchCounter(me, c) - 1);
            ctx.Dialog({DialogKind::NewUnit, second.id, city->id, next});
            ctx.Sound(sound::kUniversity);
        }
        ctx.Command(Cmd::University,
                    {city->id, t, firstRise ? static_cast<int>(c) : -1, first.id, secondCategory, secondId});
    }
}

} // namespace corvane
