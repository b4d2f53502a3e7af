// Who stands where, as the local player sees it: the occupancy grid the path search runs on, the
// visibility of other players' objects, and the enemy zone of a single step.
#pragma once

#include "game/model/corvane95_doc.h"

#include <cstdint>
#include <vector>

namespace corvane {

enum OccupancyBits : std::uint8_t {
    kCellBlocked = 0x01,
    kCellEnemyZone = 0x02,
    kCellOwnStructure = 0x04, // own city, mine or base: enterable even with own units on it
    kCellTransport = 0x08,    // own transport with room
};

class OccupancyGrid {
public:
    // Rebuilt before each path search for the given player.
    void Rebuild(const CCorvane95Doc& doc, int player);
    std::uint8_t At(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint8_t AtIndex(std::size_t i) const { return cells_[i]; }
    const std::uint8_t* Data() const { return cells_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    friend bool operator==(const OccupancyGrid&, const OccupancyGrid&) = default;

private:
    friend class KeptOccupancy;
    void Reset(int width, int height) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<std::size_t>(width) * height, 0);
    }
    void Set(std::size_t i, std::uint8_t bits) { cells_[i] = bits; }
    void Mark(int x, int y, std::uint8_t bits) { cells_[static_cast<std::size_t>(y) * width_ + x] |= bits; }
    void MarkZone(int x, int y);
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};

// Whether the player sees another player's object: Commandos and Furtifs of non-allies are never
// seen, Porcupines and Sharks only with a radar, and a base its owner hid only by its owner.
bool IsVisibleTo(const CCorvane95Doc& doc, const GameObject& object, int player);
// Whether a cell lies within one cell (no wrap) of an object of a player the given one is not allied with.
bool InEnemyZone(const CCorvane95Doc& doc, int player, int x, int y);
// The number of units a transport carries.
int PassengerCount(const CCorvane95Doc& doc, std::uint16_t transportId);

} // namespace corvane
