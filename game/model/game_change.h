// What the game tells the person's windows when it changed: the local player's money, an object that
// entered, changed or left, a relation between players, the turn. One small signal instead of every
// window comparing the game before and after each command.
#pragma once

#include <cstdint>

namespace corvane {

struct GameChange {
    enum class What : std::uint8_t {
        Money,      // the local player's money
        Object,     // an object entered the game or changed (owner included)
        ObjectGone, // an object left the game
        Relation,   // the local player's relation to `player` (war, a peace offer, a treaty)
        Turn,       // the turn went on or changed hands, or the local player's standing in it changed
    };
    What what = What::Money;
    // Object and ObjectGone: the owner; Relation: the other player; Turn: the player whose turn it is;
    // Money: -1, as it is always the local player's.
    int player = -1;
    std::uint16_t objectId = 0; // Object and ObjectGone

    friend bool operator==(const GameChange&, const GameChange&) = default;
};

// Whoever follows the game's changes. The document and the play session each hold at most one, set by
// their owner; nobody listens unless one was set.
class GameChangeListener {
public:
    virtual ~GameChangeListener() = default;
    virtual void GameChanged(const GameChange& change) = 0;
};

} // namespace corvane
