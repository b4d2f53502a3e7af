// Conquest of bases, cities and mines as checks and changes of the game.
#include "game/rules/conquest.h"

#include "game/model/game_options.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/rules/city_economy.h"
#include "game/rules/city_rules.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::uint8_t kGameOptionAllyTakesNoUniversity = game_options::kAllyTakesNoUniversity;
constexpr int kFirstTurnToKill = 4;

// Owners at or above kPlayerSlots never count as enemies, and allies never do either.
bool IsEnemyObject(const CCorvane95Doc& doc, int player, const GameObject& o) {
    return o.owner != player && o.owner < kPlayerSlots &&
           doc.PlayerAt(player).RelationTo(o.owner) != Relation::Allied;
}

// Whether some infantry of the player could attack the cell.
bool InfantryReaches(const CCorvane95Doc& doc, int player, int x, int y) {
    // The reach is at least 1, so a type with range 0 still reaches the adjacent cells.
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == player && IsInfantry(o.type) &&
            CellDistance(doc, o.x, o.y, x, y) <= std::max<int>(1, UnitTypeOf(o.type).range))
            return true;
    return false;
}

City* AllyCityAt(const CCorvane95Doc& doc, int ally, int x, int y) {
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::City && o.owner == ally && o.x == x && o.y == y)
            return static_cast<City*>(&o);
    return nullptr;
}

} // namespace

// A base is a unit-kind object of structure type. Silent refusals come first, so the too-early
// message appears only when the kill is otherwise possible. Automated players skip the turn limit.
Verdict CheckKillPlayer(const CCorvane95Doc& doc, int player, const GameObject& base) {
    if (base.Kind() != ObjectKind::Unit || !IsStructureType(base.type) || !IsEnemyObject(doc, player, base) ||
        !InfantryReaches(doc, player, base.x, base.y))
        return Verdict::Silent();
    if (doc.turnNumber < kFirstTurnToKill && !doc.PlayerAt(player).IsAutomated())
        return Verdict::Message(str::kTooEarlyToKill);
    return Verdict::Ok();
}

int ApplyKillPlayer(CCorvane95Doc& doc, int killer, int victim) {
    auto& v = doc.PlayerAt(victim);
    auto& k = doc.PlayerAt(killer);
    // Loot is at least kMoneyReserve even when the victim holds less. The victim keeps 25, and all
    // of the victim's objects pass to the killer.
    const int loot = std::max(kMoneyReserve, v.Money() - kMoneyReserve);
    v.SetStatus(v.Status() | kStatusDeadA);
    v.SetMoney(25);
    k.SetMoney(k.Money() + loot);
    for (auto& o : doc.objects)
        if (o.owner == victim) {
            o.owner = U8(killer);
            doc.ObjectChanged(o);
        }
    return loot;
}

Verdict CheckInvadeCity(const CCorvane95Doc& doc, int player, const City& city) {
    if (!IsEnemyObject(doc, player, city) || (city.cityFlags & kCityFort) ||
        !InfantryReaches(doc, player, city.x, city.y))
        return Verdict::Silent();
    return Verdict::Ok();
}

Invasion ApplyInvadeCity(CCorvane95Doc& doc, int player, City& city) {
    Invasion inv;
    const int oldOwner = city.owner;
    // The city's income at its current population is paid to the invader before the owner changes.
    inv.money = CityIncome(city, city.population);
    auto& me = doc.PlayerAt(player);
    me.SetMoney(me.Money() + inv.money);
    // Only a city with the technology flag and a real player as owner gives technology. The first
    // category where the old owner leads decides, and the loop stops there even when
    // RaiseTechnology refuses.
    if ((city.cityFlags & kCityTechnology) && oldOwner < kPlayerSlots) {
        const auto& them = doc.PlayerAt(oldOwner);
        for (Category c : {Category::Army, Category::Navy, Category::Air}) {
            if (TechnologyOf(them, c) <= TechnologyOf(me, c))
                continue;
            if (RaiseTechnology(doc, player, c)) {
                inv.stolenType = TechnologyOf(me, c);
                city.research = U8(inv.stolenType);
            }
            break;
        }
    }
    city.owner = U8(player);
    doc.ObjectChanged(city);
    return inv;
}

// Unlike cities, mines have no fort test.
Verdict CheckCaptureMine(const CCorvane95Doc& doc, int player, const Mine& mine) {
    if (!IsEnemyObject(doc, player, mine) || !InfantryReaches(doc, player, mine.x, mine.y))
        return Verdict::Silent();
    return Verdict::Ok();
}

void ApplyCaptureMine(CCorvane95Doc& doc, int player, Mine& mine) {
    mine.owner = U8(player);
    doc.ObjectChanged(mine);
}

Verdict CheckTakeOverFromAlly(const CCorvane95Doc& doc, int player, const GameObject& target) {
    const int ally = target.owner;
    // The target must belong to an ally, and the player needs a unit within one cell.
    if (ally == player || ally >= kPlayerSlots || doc.PlayerAt(player).RelationTo(ally) != Relation::Allied)
        return Verdict::Silent();
    bool nextDoor = false;
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == player &&
            CellDistance(doc, o.x, o.y, target.x, target.y) <= 1)
            nextDoor = true;
    if (!nextDoor)
        return Verdict::Silent();
    // An ally's city on the cell approves the takeover whatever the target is. A unit elsewhere
    // gets a message, and a mine is approved.
    if (AllyCityAt(doc, ally, target.x, target.y))
        return Verdict::Ok();
    if (target.Kind() == ObjectKind::Unit)
        return Verdict::Message(str::kOwnTroops);
    if (target.Kind() == ObjectKind::Mine)
        return Verdict::Ok();
    return Verdict::Silent();
}

GameObject& ApplyTakeOverFromAlly(CCorvane95Doc& doc, int player, GameObject& target) {
    // When an ally's city stands on the cell, the city changes owner instead of the target. The
    // game option can strip its university flag.
    if (City* city = AllyCityAt(doc, target.owner, target.x, target.y)) {
        if (doc.gameOptions & kGameOptionAllyTakesNoUniversity)
            city->cityFlags &= static_cast<std::uint8_t>(~kCityUniversity);
        city->owner = U8(player);
        doc.ObjectChanged(*city);
        return *city;
    }
    target.owner = U8(player);
    doc.ObjectChanged(target);
    return target;
}

} // namespace corvane
