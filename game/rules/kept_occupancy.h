// One player's occupancy grid kept up to date as objects enter, move, change hands, board and leave,
// from the game's placement log, instead of built afresh for every path search.
#pragma once

#include "game/rules/occupancy.h"

#include <cstdint>
#include <vector>

namespace corvane {

class KeptOccupancy {
public:
    // The grid of the player as the game stands now. Brought up to date from the placement log, or
    // built afresh when the log cannot tell what changed: another game or player, a game read in, a
    // player handed to the computer or back, or more changes than a new grid costs.
    const OccupancyGrid& For(const CCorvane95Doc& doc, int player);
    // Whether the last For built the grid afresh.
    bool Rebuilt() const { return rebuilt_; }

private:
    // What the grid knows of an object, by its id.
    struct Placement {
        bool present = false;
        ObjectKind kind = ObjectKind::Unit;
        std::uint8_t x = 0, y = 0, owner = 0, type = 0;
        std::uint16_t carrier = 0;
        bool fortified = false;
        bool roomy = false; // counted as an own transport with room on its cell
    };

    void Rebuild(const CCorvane95Doc& doc, int player);
    // Takes the object's old placement out of the counts and its new one in; false when the log cannot
    // tell which object the id means.
    bool Refresh(const CCorvane95Doc& doc, std::uint16_t id, bool listed);
    void Count(const Placement& p, int sign);
    // An own transport's room may have changed with its passengers.
    void RecountRoom(std::uint16_t transportId);
    void Touch(std::size_t cell);
    bool Inside(const Placement& p) const { return p.present && p.x < width_ && p.y < height_; }
    static Placement PlacementOf(const GameObject& o);

    OccupancyGrid grid_;
    std::uint64_t identity_ = 0;
    int player_ = -1;
    bool automated_ = false;
    int width_ = 0;
    int height_ = 0;
    // Objects sharing an id cannot be told apart by the log: such a game gets a new grid every time.
    bool trackable_ = false;
    std::uint64_t logRevision_ = 0;
    std::uint32_t listRevision_ = 0;
    bool rebuilt_ = false;
    // Per cell, how many objects make it blocked, part of an enemy zone, an own structure's, an own
    // transport's with room (an object is counted at most once per cell, so 16 bits always suffice).
    std::vector<std::uint16_t> blockers_, zones_, ownStructures_, roomyTransports_;
    std::vector<Placement> placements_;     // by object id
    std::vector<std::uint16_t> passengers_; // by transport id
    std::vector<std::size_t> touched_;
};

} // namespace corvane
