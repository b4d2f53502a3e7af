// The computer player's look at the battlefield.
#include "game/ai/world_view.h"

#include "game/model/unit_types.h"
#include "game/rules/attack.h"
#include "game/rules/occupancy.h"
#include "game/rules/rule_support.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {

// Each cell is scanned once, row by row, so both lists come out in row-major order.
SourceCells::SourceCells(const CCorvane95Map& map) {
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const TerrainClass c = map.TerrainClassAt(x, y);
            if (c == TerrainClass::CitySite)
                sites.push_back({x, y});
            else if (IsResource(c))
                resources.push_back({x, y});
        }
}

WorldView::WorldView(const CCorvane95Doc& d, int p, const SourceCells& cells, bool breakTreaties)
    : doc(d), player(p), breakTreaties_(breakTreaties) {
    // The keys are y*width+x, one int per cell.
    std::unordered_set<int> structures; // cells holding a city or mine of anyone
    for (auto& o : doc.objects) {
        // Any object that is not a unit marks its cell as taken, whoever owns it.
        if (o.Kind() != ObjectKind::Unit)
            structures.insert(o.y * doc.width + o.x);
        // The player's own objects are sorted by kind, and the base is kept apart; other units
        // whose type is not above kTypeFlag go into no list.
        if (o.owner == player) {
            if (o.Kind() == ObjectKind::City)
                cities.push_back(static_cast<City*>(&o));
            else if (o.Kind() == ObjectKind::Mine)
                mines.push_back(static_cast<Mine*>(&o));
            else if (o.type == kTypeBase)
                base = static_cast<Unit*>(&o);
            else if (o.type > kTypeFlag)
                units.push_back(static_cast<Unit*>(&o));
        } else if (o.owner < kPlayerSlots && IsVisibleTo(doc, o, player)) {
            others.push_back(&o);
        }
    }
    // The list is newest first; the oldest objects lead, so the same game always gives the same order.
    std::reverse(cities.begin(), cities.end());
    std::reverse(mines.begin(), mines.end());
    std::reverse(units.begin(), units.end());
    std::reverse(others.begin(), others.end());
    // A site or resource counts as free when no structure stands on its cell.
    for (const auto& c : cells.sites)
        if (!structures.contains(c.y * doc.width + c.x))
            freeSites.push_back(c);
    for (const auto& c : cells.resources)
        if (!structures.contains(c.y * doc.width + c.x))
            freeResources.push_back(c);
}

bool WorldView::Hostile(int other) const {
    return IsHostile(doc, player, other, breakTreaties_);
}

// The player itself, out-of-range slots and dead players are never hostile. A peace treaty counts
// as hostile only when breaking is allowed and the player can pay the break price; any other
// relation except alliance, offered peace or accepting peace is hostile.
bool IsHostile(const CCorvane95Doc& doc, int player, int other, bool breakTreaties) {
    if (other == player || other >= kPlayerSlots || doc.PlayerAt(other).IsDead())
        return false;
    const Relation r = doc.PlayerAt(player).RelationTo(other);
    if (r == Relation::PeaceTreaty)
        return breakTreaties && CanAfford(doc.PlayerAt(player), TreatyBreakPrice(doc, player, other));
    return r != Relation::Allied && r != Relation::PeaceOffer && r != Relation::AcceptPeace;
}

Enemies FindEnemies(const CCorvane95Doc& doc, int player, bool breakTreaties) {
    // Slots at or beyond playerCount stay false, and IsHostile is not called for them.
    Enemies enemies{};
    for (int p = 0; p < kPlayerSlots; ++p)
        enemies[static_cast<std::size_t>(p)] =
            p < doc.playerCount && IsHostile(doc, player, p, breakTreaties);
    return enemies;
}

int WorldView::Distance(int x0, int y0, int x1, int y1) const {
    return CellDistance(doc, x0, y0, x1, y1);
}

// For example, speed 5 and range 0 give 5/2 + 1 = 3 cells, and speed 4 and range 3 give 2 + 3 = 5.
int StrikeRadius(int type) {
    const auto& t = UnitTypeOf(type);
    return t.speed / 2 + std::max<int>(1, t.range);
}

// Integer division rounds down; for example, cost 200 at strength 4 gives 200*4/8 = 100, and
// strength 8 gives the full cost.
int UnitWorth(const GameObject& object) {
    return UnitCost(object.type) * object.strength / 8;
}

} // namespace corvane
