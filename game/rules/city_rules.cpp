// The city purchases (bank, fort, arms factory, farm, university research) as checks and changes of the
// game, and the rise of technology.
#include "game/rules/city_rules.h"

#include "game/model/game_options.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <algorithm>

namespace corvane {
namespace {

// Bit of gameOptions that, when set, makes CheckBuyFactory refuse every arms factory silently.
constexpr std::uint8_t kGameOptionNoFactories = game_options::kNoFactories;

// The category's research counter: how many research steps stand queued ahead of the technology.
// ApplyBuyResearch raises it and DeliverResearch lowers it.
std::uint8_t ResearchCounter(const PlayerRecord& p, Category c) {
    switch (c) {
    case Category::Army:
        return p.LandResearch();
    case Category::Navy:
        return p.NavyResearch();
    case Category::Air:
        return p.AirResearch();
    }
    // Reached only with a Category value outside the three enumerators.
    return 0;
}

// Clamps before narrowing to a byte. A delivery at 0 stays 0 instead of wrapping to 255, and a
// rise past 255 stays 255.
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

// Types are sorted by thresholds from the top. Anything below kFirstNavy, structure types
// included, counts as Army.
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

// Refuses silently for null, a non-city, a city of another owner, or a city whose id is no longer
// found in doc.objects.
Verdict CheckOwnCity(const CCorvane95Doc& doc, int player, const GameObject* city) {
    if (!city || city->Kind() != ObjectKind::City || city->owner != player || !doc.objects.FindById(city->id))
        return Verdict::Silent();
    return Verdict::Ok();
}

// Price grows with missing strength, using integer division. Strength 5 costs 3 * 30 / 8 = 11,
// strength 0 costs the full kFortPrice, and strength 8 or more costs 0.
int FortRepairPrice(const City& city) {
    return (8 - std::min<int>(city.strength, 8)) * kFortPrice / 8;
}

// With two farms already around the city, the next one costs (2 + 1) * 10 = 30.
int FarmPrice(const CCorvane95Map& map, const City& city) {
    return (map.CountAdjacentFarms(city.x, city.y) + 1) * 10;
}

// Example: land technology 12 with 2 steps queued gives type 12 + 2 + 1 = 15.
int NextResearchType(const PlayerRecord& player, Category c) {
    return TechnologyOf(player, c) + ResearchCounter(player, c) + 1;
}

bool ResearchDoubles(const City& city, int type) {
    return city.population > 499 || type == kTypeM31 || type == kTypeStriker;
}

// A city with the university or technology flag set is refused silently. The limit test uses the
// queued type, so a full queue also hits the limit.
Verdict CheckResearch(const CCorvane95Doc& doc, int player, const City& city, Category c) {
    if (!CheckOwnCity(doc, player, &city) || (city.cityFlags & (kCityUniversity | kCityTechnology)))
        return Verdict::Silent();
    // Research beyond the game's limit would be paid for and never delivered.
    if (NextResearchType(doc.PlayerAt(player), c) > CategoryLimit(doc, c))
        return Verdict::Message(str::kNeedBaseTechnology);
    return Verdict::Ok();
}

// Each category stops at its constant ceiling. Air 42 rises further only while one of the player's
// cities has research 43, as set by ApplyBuyResearch or ApplyInvadeCity.
bool RaiseTechnology(CCorvane95Doc& doc, int player, Category c) {
    auto& p = doc.PlayerAt(player);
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

Verdict CheckBuyBank(const CCorvane95Doc& doc, int player, const GameObject* city) {
    // The || short-circuits, so the cast to City happens only after CheckOwnCity has confirmed a
    // non-null city.
    if (!CheckOwnCity(doc, player, city) || (static_cast<const City*>(city)->cityFlags & kCityBank))
        return Verdict::Silent();
    return CheckMoney(doc.PlayerAt(player), kBankPrice);
}

void ApplyBuyBank(CCorvane95Doc& doc, int player, City& city) {
    // Pays without looking at the money; CheckBuyBank has to approve the purchase first.
    PayPrice(doc.PlayerAt(player), kBankPrice);
    city.cityFlags |= kCityBank;
}

int FortPrice(const City& city) {
    return (city.cityFlags & kCityFort) ? FortRepairPrice(city) : kFortPrice;
}

Verdict CheckBuyFort(const CCorvane95Doc& doc, int player, const GameObject* city) {
    if (!CheckOwnCity(doc, player, city))
        return Verdict::Silent();
    const auto& c = static_cast<const City&>(*city);
    // An intact fort is refused silently, while a damaged one may be repaired at FortRepairPrice.
    if ((c.cityFlags & kCityFort) && c.strength >= 8)
        return Verdict::Silent(); // intact: nothing to repair
    return CheckMoney(doc.PlayerAt(player), FortPrice(c));
}

void ApplyBuyFort(CCorvane95Doc& doc, int player, City& city) {
    // The price is read before the flag and strength change, because FortPrice depends on both. If
    // the flag were set first, a new fort on a city at strength 8 would cost 0.
    PayPrice(doc.PlayerAt(player), FortPrice(city));
    city.cityFlags |= kCityFort;
    doc.ObjectChanged(city);
    city.strength = 8;
}

Verdict CheckBuyFactory(const CCorvane95Doc& doc, int player, const GameObject* city) {
    if (!CheckOwnCity(doc, player, city) ||
        (static_cast<const City*>(city)->cityFlags & (kCityFactory | kCityFactoryBuilding)) ||
        (doc.gameOptions & kGameOptionNoFactories))
        return Verdict::Silent();
    return CheckMoney(doc.PlayerAt(player), kFactoryPrice);
}

void ApplyBuyFactory(CCorvane95Doc& doc, int player, City& city) {
    PayPrice(doc.PlayerAt(player), kFactoryPrice);
    // Only marks the factory as under construction. RunCityEconomy turns this flag into
    // kCityFactory on the city's next economy step.
    city.cityFlags |= kCityFactoryBuilding;
}

Verdict CheckBuyFarm(const CCorvane95Doc& doc, int player, const GameObject* city) {
    if (!CheckOwnCity(doc, player, city))
        return Verdict::Silent();
    return CheckMoney(doc.PlayerAt(player), FarmPrice(doc, static_cast<const City&>(*city)));
}

std::optional<FarmPlaced> ApplyBuyFarm(CCorvane95Doc& doc, int player, City& city) {
    // The farm count and price are taken before placing, so farmsBefore leaves the new farm out
    // and the price matches CheckBuyFarm. Money is paid only when PlaceFarmNear succeeds.
    FarmPlaced farm{doc.CountAdjacentFarms(city.x, city.y), city.x, city.y};
    const int price = FarmPrice(doc, city);
    if (!doc.PlaceFarmNear(farm.x, farm.y))
        return std::nullopt;
    PayPrice(doc.PlayerAt(player), price);
    return farm;
}

int ResearchPrice(const PlayerRecord& player, Category c) {
    return 2 * UnitCost(NextResearchType(player, c));
}

Verdict CheckBuyResearch(const CCorvane95Doc& doc, int player, const City& city, Category c) {
    // A refusal is returned unchanged, so its message reaches the caller before the money is
    // considered.
    if (auto v = CheckResearch(doc, player, city, c); !v)
        return v;
    return CheckMoney(doc.PlayerAt(player), ResearchPrice(doc.PlayerAt(player), c));
}

bool ApplyBuyResearch(CCorvane95Doc& doc, int player, City& city, Category c) {
    auto& me = doc.PlayerAt(player);
    // Type and doubling are fixed before the counter rises, so the price matches ResearchPrice.
    // Example: technology 12 and counter 0 give type 13; doubling raises the counter by 2, so the
    // next purchase offers 15.
    const int type = NextResearchType(me, c);
    PayPrice(me, 2 * UnitCost(type));
    const bool doubles = ResearchDoubles(city, type);
    city.research = U8(type);
    city.cityFlags |= kCityUniversity;
    SetResearchCounter(me, c, ResearchCounter(me, c) + (doubles ? 2 : 1));
    return doubles;
}

void DeliverResearch(PlayerRecord& player, Category c) {
    // The clamp in SetResearchCounter keeps a delivery at counter 0 from going negative.
    SetResearchCounter(player, c, ResearchCounter(player, c) - 1);
}

} // namespace corvane
