// What changed where the objects stand, in the order it happened: the ids of the objects that entered
// the game, left it, or whose cell, owner, type, carrier or city flags a rule changed. Whoever keeps
// something derived from the objects (the occupancy grid of the path search) reads it instead of
// looking at every object again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

class PlacementLog {
public:
    struct Entry {
        std::uint16_t id = 0;
        bool listed = false;            // the object entered or left the list
        std::uint32_t listRevision = 0; // the object list's revision afterwards
    };

    // How many entries were ever noted.
    std::uint64_t Revision() const { return base_ + entries_.size(); }
    void Note(std::uint16_t id, bool listed, std::uint32_t listRevision);
    // The entries noted after a revision, or nothing when the oldest of them are no longer kept.
    std::optional<std::span<const Entry>> Since(std::uint64_t revision) const;

private:
    // The newest entries are kept, at least this many.
    static constexpr std::size_t kKept = 4096;
    std::uint64_t base_ = 0; // the revision of entries_[0]
    std::vector<Entry> entries_;
};

} // namespace corvane
