// The goto orders that reach beyond a turn, kept beside a saved game in a text file of their own
// (GAME.Sav.Routes), so the saved-game format stays as it is: one line per order, "unit x y".
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace corvane {

struct RouteTarget {
    int x = 0;
    int y = 0;
    bool operator==(const RouteTarget&) const = default;
};
using RouteTargets = std::map<std::uint16_t, RouteTarget>; // by unit id

// The file beside a saved game.
std::string RouteOrdersPath(const std::string& gamePath);
// Lines that do not read as three numbers in range are skipped; a missing file holds no orders.
RouteTargets ReadRouteOrders(const std::string& path);
// Writes the orders (removes the file when there are none); false when it cannot be written.
bool WriteRouteOrders(const std::string& path, const RouteTargets& orders);

} // namespace corvane
