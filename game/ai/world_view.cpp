// The computer player's look at the battlefield.
#include "game/ai/world_view.h"

#include "game/model/unit_types.h"
#include "game/rules/attack.h"
#include "game/rules/occupancy.h"
#include "game/rules/rule_support.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {
namespace {

bool IsResource(TerrainClass c) {
    return c == TerrainClass::Iron || c == TerrainClass::Wood || c == TerrainClass::Oil ||
           c == TerrainClass::Gold;
}

} // namespace

WorldView::WorldView(const CCorvane95Doc& d, int p, bool threats, bool breakTreaties)
    : doc(d), player(p), breakTreaties_(breakTreaties) {
    std::unordered_set<int> structures; // cells holding a city or mine of anyone
    for (auto& o : doc.objects) {
        if (o.Kind() != ObjectKind::Unit)
            structures.insert(o.y * doc.width + o.x);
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
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x) {
            const TerrainClass c = doc.TerrainClassAt(x, y);
            if ((c == TerrainClass::CitySite || IsResource(c)) && !structures.contains(y * doc.width + x))
                (c == TerrainClass::CitySite ? freeSites : freeResources).push_back({x, y});
        }
    if (!threats)
        return;
    threat_.assign(static_cast<std::size_t>(doc.width) * doc.height, 0);
    for (const GameObject* o : others) {
        if (o->Kind() != ObjectKind::Unit || !Hostile(o->owner))
            continue;
        const int attack = std::max(AttackStrength(*o), AirAttackStrength(*o));
        if (attack == 0)
            continue;
        const int r = StrikeRadius(o->type);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                int x = o->x + dx, y = o->y + dy;
                if (doc.wrapEastWest)
                    x = (x + doc.width) % doc.width;
                if (doc.wrapNorthSouth)
                    y = (y + doc.height) % doc.height;
                if (x >= 0 && y >= 0 && x < doc.width && y < doc.height)
                    threat_[static_cast<std::size_t>(y) * doc.width + x] += attack;
            }
    }
}

int WorldView::ThreatAt(int x, int y) const {
    if (threat_.empty())
        return 0;
    return threat_[static_cast<std::size_t>(y) * doc.width + x];
}

bool WorldView::Hostile(int other) const {
    return IsHostile(doc, player, other, breakTreaties_);
}

bool IsHostile(const CCorvane95Doc& doc, int player, int other, bool breakTreaties) {
    if (other == player || other >= kPlayerSlots || doc.PlayerAt(other).IsDead())
        return false;
    const Relation r = doc.PlayerAt(player).RelationTo(other);
    if (r == Relation::PeaceTreaty)
        return breakTreaties && CanAfford(doc.PlayerAt(player), TreatyBreakPrice(doc, player, other));
    return r != Relation::Allied && r != Relation::PeaceOffer && r != Relation::AcceptPeace;
}

int WorldView::Distance(int x0, int y0, int x1, int y1) const {
    return CellDistance(doc, x0, y0, x1, y1);
}

int StrikeRadius(int type) {
    const auto& t = UnitTypeOf(type);
    return t.speed / 2 + std::max<int>(1, t.range);
}

int UnitWorth(const GameObject& object) {
    return UnitCost(object.type) * object.strength / 8;
}

} // namespace corvane
