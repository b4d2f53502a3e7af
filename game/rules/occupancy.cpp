// Occupancy grid, visibility and enemy zones.
#include "game/rules/occupancy.h"
#include "game/model/unit_types.h"

#include "game/model/player_record.h"
#include "game/rules/rule_support.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {
namespace {

// Structure types take the lowest type numbers, so one comparison tells a structure from every
// other object.
bool IsStructure(const GameObject& o) {
    return o.type <= kLastStructure;
}

} // namespace

// The 3x3 block includes the object's own cell. Because border objects are skipped, every x±1 and
// y±1 stays inside the grid, so Mark needs no bounds test and nothing wraps.
void OccupancyGrid::MarkZone(int x, int y) {
    // Objects on the outermost rows and columns mark no zone.
    if (x <= 0 || y <= 0 || x >= width_ - 1 || y >= height_ - 1)
        return;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            Mark(x + dx, y + dy, kCellEnemyZone);
}

void OccupancyGrid::Rebuild(const CCorvane95Doc& doc, int player) {
    width_ = doc.width;
    height_ = doc.height;
    cells_.assign(static_cast<std::size_t>(width_) * height_, 0);
    // An empty map leaves an empty grid, and At would then read nothing.
    if (width_ == 0 || height_ == 0)
        return;
    auto inside = [&](const GameObject& o) { return o.x < width_ && o.y < height_; };
    // For an automated player, only other players' uncarried units and fortified cities block and
    // mark zones. Own objects, unfortified cities, carried units and structures mark nothing here.
    const bool automated = player >= 0 && player < kPlayerSlots && doc.PlayerAt(player).IsAutomated();
    if (automated) {
        for (const auto& o : doc.objects) {
            if (o.owner == player || !inside(o))
                continue;
            // A carried unit stands on its transport's cell, which the transport itself already
            // marks.
            const bool unit = o.Kind() == ObjectKind::Unit && static_cast<const Unit&>(o).carrier == 0;
            const bool fortified =
                o.Kind() == ObjectKind::City && (static_cast<const City&>(o).cityFlags & kCityFort);
            if (unit || fortified) {
                Mark(o.x, o.y, kCellBlocked);
                MarkZone(o.x, o.y);
            }
        }
        return;
    }
    // One pass over the objects; own transports and carried units are few, so they are matched after it.
    std::vector<const GameObject*> transports;
    std::vector<std::uint16_t> carriers;
    std::vector<std::size_t> structures;
    for (const auto& o : doc.objects) {
        if (!inside(o))
            continue;
        const bool own = o.owner == player;
        if (o.Kind() == ObjectKind::Unit) {
            const auto carrier = static_cast<const Unit&>(o).carrier;
            if (carrier == 0)
                Mark(o.x, o.y, kCellBlocked);
            else
                carriers.push_back(carrier);
            if (own && IsTransport(o.type))
                transports.push_back(&o);
        } else if (!own) {
            Mark(o.x, o.y, kCellBlocked);
        }
        if (own && IsStructure(o)) {
            Mark(o.x, o.y, kCellOwnStructure);
            structures.push_back(static_cast<std::size_t>(o.y) * width_ + o.x);
        }
        // Every object of another player marks a zone, carried units included, even where it marks
        // no block.
        if (!own)
            MarkZone(o.x, o.y);
    }
    // A transport gets the bit only while its passengers number fewer than its capacity. For
    // example, capacity 2 with one matching carrier id gives 1 < 2, so it is marked.
    for (const GameObject* t : transports)
        if (std::count(carriers.begin(), carriers.end(), t->id) < TransportCapacity(t->type))
            Mark(t->x, t->y, kCellTransport);
    // The blocked bit is cleared after every mark, so an own or other unit standing on an own
    // structure still leaves it enterable.
    for (std::size_t i : structures)
        cells_[i] &= static_cast<std::uint8_t>(~kCellBlocked);
}

bool IsVisibleTo(const CCorvane95Doc& doc, const GameObject& o, int player) {
    if (o.owner == player || player < 0 || player >= kPlayerSlots)
        return true;
    const auto& me = doc.PlayerAt(player);
    // A hidden base is checked before the alliance test, so even allies do not see it.
    if (o.type == kTypeBase && o.Kind() == ObjectKind::Unit && o.owner < kPlayerSlots &&
        (doc.players[o.owner].Status() & kStatusBaseHidden))
        return false;
    if (o.owner < kPlayerSlots && me.RelationTo(o.owner) == Relation::Allied)
        return true;
    if (o.type == kTypeCommando || o.type == kTypeFurtif)
        return false;
    if ((o.type == kTypePorcupine || o.type == kTypeShark) && !(me.Status() & kStatusRadar))
        return false;
    return true;
}

bool InEnemyZone(const CCorvane95Doc& doc, int player, int x, int y) {
    const auto& me = doc.PlayerAt(player);
    for (const auto& o : doc.objects) {
        // Objects whose owner lies outside the player slots always count as not allied.
        if (o.owner == player || (o.owner < kPlayerSlots && me.RelationTo(o.owner) == Relation::Allied))
            continue;
        if (std::abs(o.x - x) <= 1 && std::abs(o.y - y) <= 1)
            return true;
    }
    return false;
}

int PassengerCount(const CCorvane95Doc& doc, std::uint16_t transportId) {
    int n = 0;
    // Only direct passengers count; a passenger's own passengers match its id, not the
    // transport's.
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && static_cast<const Unit&>(o).carrier == transportId)
            ++n;
    return n;
}

} // namespace corvane
