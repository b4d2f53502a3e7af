// The placement log: a window of the newest entries.
#include "game/model/placement_log.h"

namespace corvane {

void PlacementLog::Note(std::uint16_t id, bool listed, std::uint32_t listRevision) {
    // At 8192 entries the oldest 4096 go and base_ grows by as much. Revisions therefore keep
    // counting from the first entry ever noted.
    if (entries_.size() >= 2 * kKept) {
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kKept));
        base_ += kKept;
    }
    entries_.push_back({id, listed, listRevision});
}

std::optional<std::span<const PlacementLog::Entry>> PlacementLog::Since(std::uint64_t revision) const {
    // Below base_, those entries were dropped; above Revision(), they never existed. A revision
    // equal to Revision() gives an empty span.
    if (revision < base_ || revision > Revision())
        return std::nullopt;
    return std::span<const Entry>(entries_).subspan(static_cast<std::size_t>(revision - base_));
}

} // namespace corvane
