// What a computer player sees of the battlefield at a moment of its turn: its own objects, the other
// players' objects it can see, and the city sites and resource sources nobody has taken.
#pragma once

#include "game/model/corvane95_doc.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

struct MapCellRef {
    int x = 0, y = 0;
};

// Every city site and resource source of the battlefield, taken or not: found once, looked up often.
struct SourceCells {
    explicit SourceCells(const CCorvane95Map& map);
    std::vector<MapCellRef> sites;
    std::vector<MapCellRef> resources;
};

class WorldView {
public:
    // Looks at the game for the player. With breakTreaties a treaty partner counts as an enemy while
    // breaking the treaty is affordable.
    WorldView(const CCorvane95Doc& doc, int player, const SourceCells& cells, bool breakTreaties = false);

    const CCorvane95Doc& doc;
    const int player;
    Unit* base = nullptr;
    std::vector<City*> cities;
    std::vector<Mine*> mines;
    std::vector<Unit*> units;              // type 11 and above, on the battlefield or carried
    std::vector<GameObject*> others;       // visible objects of every other player
    std::vector<MapCellRef> freeSites;     // city sites without a city
    std::vector<MapCellRef> freeResources; // resource sources without a mine

    // Whether the player may fight this other player now (not allied, no standing treaty it would keep).
    bool Hostile(int other) const;
    int Distance(int x0, int y0, int x1, int y1) const;

private:
    bool breakTreaties_;
};

// Whether a player may fight another now: alive, not allied, no treaty standing (unless breakTreaties and
// breaking it is affordable), no peace offered or being accepted.
bool IsHostile(const CCorvane95Doc& doc, int player, int other, bool breakTreaties);
// IsHostile for every slot at once: the treaty price is reckoned once, not for every object.
using Enemies = std::array<bool, kPlayerSlots>;
Enemies FindEnemies(const CCorvane95Doc& doc, int player, bool breakTreaties);

// How far a unit can strike by its next turn: half its speed in cells (most ground costs two) plus its
// range.
int StrikeRadius(int type);
// What a unit is worth in dollars by the men it has left.
int UnitWorth(const GameObject& object);

} // namespace corvane
