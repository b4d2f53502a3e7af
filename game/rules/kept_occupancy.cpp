// The kept occupancy grid: counts per cell of what makes each of its bits, so that an object can be
// taken out as easily as it is put in. The bits come out exactly as OccupancyGrid::Rebuild makes them.
#include "game/rules/kept_occupancy.h"

#include "game/model/unit_types.h"
#include "game/rules/rule_support.h"

#include <algorithm>

namespace corvane {
namespace {

// More changes than this since the last search and a new grid is cheaper than following them.
constexpr std::size_t kMostFollowed = 256;
constexpr std::size_t kIds = 65536;

} // namespace

KeptOccupancy::Placement KeptOccupancy::PlacementOf(const GameObject& o) {
    Placement p;
    p.present = true;
    p.kind = o.Kind();
    p.x = o.x;
    p.y = o.y;
    p.owner = o.owner;
    p.type = o.type;
    if (o.Kind() == ObjectKind::Unit)
        p.carrier = static_cast<const Unit&>(o).carrier;
    if (o.Kind() == ObjectKind::City)
        p.fortified = (static_cast<const City&>(o).cityFlags & kCityFort) != 0;
    return p;
}

void KeptOccupancy::Touch(std::size_t cell) {
    touched_.push_back(cell);
}

void KeptOccupancy::Count(const Placement& p, int sign) {
    if (!Inside(p))
        return;
    const auto add = [sign](std::vector<std::uint16_t>& counts, std::size_t cell) {
        counts[cell] = static_cast<std::uint16_t>(counts[cell] + sign);
    };
    const std::size_t cell = static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) + p.x;
    const bool own = p.owner == player_;
    bool zone = false;
    if (automated_) {
        // The computer steers clear of other players' units and forts only.
        if (!own && ((p.kind == ObjectKind::Unit && p.carrier == 0) || p.fortified)) {
            add(blockers_, cell);
            zone = true;
        }
    } else {
        if (p.kind == ObjectKind::Unit) {
            if (p.carrier == 0) {
                add(blockers_, cell);
            } else {
                passengers_[p.carrier] = static_cast<std::uint16_t>(passengers_[p.carrier] + sign);
                RecountRoom(p.carrier);
            }
        } else if (!own) {
            add(blockers_, cell);
        }
        if (own && p.type <= kLastStructure)
            add(ownStructures_, cell);
        zone = !own;
    }
    Touch(cell);
    // Objects on the outermost rows and columns mark no zone.
    if (zone && p.x > 0 && p.y > 0 && p.x < width_ - 1 && p.y < height_ - 1)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::size_t c = static_cast<std::size_t>(p.y + dy) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(p.x + dx);
                add(zones_, c);
                Touch(c);
            }
}

void KeptOccupancy::RecountRoom(std::uint16_t transportId) {
    Placement& t = placements_[transportId];
    const bool counts =
        !automated_ && Inside(t) && t.kind == ObjectKind::Unit && t.owner == player_ && IsTransport(t.type);
    const bool roomy = counts && passengers_[transportId] < TransportCapacity(t.type);
    if (roomy == t.roomy)
        return;
    const std::size_t cell = static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width_) + t.x;
    roomyTransports_[cell] = static_cast<std::uint16_t>(roomyTransports_[cell] + (roomy ? 1 : -1));
    t.roomy = roomy;
    Touch(cell);
}

bool KeptOccupancy::Refresh(const CCorvane95Doc& doc, std::uint16_t id, bool listed) {
    const GameObject* o = doc.objects.FindById(id);
    Placement& p = placements_[id];
    // An object entering under an id already taken: two objects the log cannot tell apart.
    if (listed && o && p.present)
        return false;
    if (p.roomy) {
        // Out of the room count before the transport moves or goes.
        const std::size_t cell = static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) + p.x;
        roomyTransports_[cell] = static_cast<std::uint16_t>(roomyTransports_[cell] - 1);
        Touch(cell);
    }
    // Absent while its old counts go, so that no room is counted for it in between (a unit may even be
    // recorded as its own passenger).
    const Placement old = p;
    p = Placement{};
    Count(old, -1);
    p = o ? PlacementOf(*o) : Placement{};
    Count(p, +1);
    RecountRoom(id);
    return true;
}

void KeptOccupancy::Rebuild(const CCorvane95Doc& doc, int player) {
    identity_ = doc.Identity();
    player_ = player;
    automated_ = player >= 0 && player < kPlayerSlots && doc.PlayerAt(player).IsAutomated();
    width_ = doc.width;
    height_ = doc.height;
    logRevision_ = doc.Placements().Revision();
    listRevision_ = doc.objects.Revision();
    rebuilt_ = true;
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);

    std::vector<bool> seen(kIds, false);
    trackable_ = true;
    for (const GameObject& o : doc.objects) {
        if (seen[o.id])
            trackable_ = false;
        seen[o.id] = true;
    }
    if (!trackable_) {
        grid_.Rebuild(doc, player);
        return;
    }
    blockers_.assign(cells, 0);
    zones_.assign(cells, 0);
    ownStructures_.assign(cells, 0);
    roomyTransports_.assign(cells, 0);
    placements_.assign(kIds, Placement{});
    passengers_.assign(kIds, 0);
    touched_.clear();
    for (const GameObject& o : doc.objects) {
        placements_[o.id] = PlacementOf(o);
        Count(placements_[o.id], +1);
    }
    for (const GameObject& o : doc.objects)
        RecountRoom(o.id);
    touched_.clear();
    grid_.Reset(width_, height_);
    for (std::size_t c = 0; c < cells; ++c)
        touched_.push_back(c);
}

const OccupancyGrid& KeptOccupancy::For(const CCorvane95Doc& doc, int player) {
    rebuilt_ = false;
    const bool automated = player >= 0 && player < kPlayerSlots && doc.PlayerAt(player).IsAutomated();
    const auto since = doc.Placements().Since(logRevision_);
    bool follow = trackable_ && identity_ == doc.Identity() && player_ == player && automated_ == automated &&
                  width_ == doc.width && height_ == doc.height && since && since->size() <= kMostFollowed;
    if (follow) {
        // Every entry or exit of the list must be one the log tells of, or the list changed unseen.
        std::uint32_t revision = listRevision_;
        for (const PlacementLog::Entry& e : *since) {
            revision += e.listed ? 1 : 0;
            follow = follow && e.listRevision == revision;
        }
        follow = follow && revision == doc.objects.Revision();
    }
    if (follow) {
        for (const PlacementLog::Entry& e : *since)
            follow = follow && Refresh(doc, e.id, e.listed);
        logRevision_ = doc.Placements().Revision();
        listRevision_ = doc.objects.Revision();
    }
    if (!follow) {
        Rebuild(doc, player);
        if (!trackable_)
            return grid_;
    }
    for (const std::size_t c : touched_) {
        const bool own = ownStructures_[c] != 0;
        grid_.Set(c, static_cast<std::uint8_t>(
                         (blockers_[c] && !own ? kCellBlocked : 0) | (zones_[c] ? kCellEnemyZone : 0) |
                         (own ? kCellOwnStructure : 0) | (roomyTransports_[c] ? kCellTransport : 0)));
    }
    touched_.clear();
    return grid_;
}

} // namespace corvane
