// Goto orders beside the saved game.
#include "game/formats/route_orders_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane {

// Appends to the whole game path, so "Borelia.Sav" gives "Borelia.Sav.Routes".
std::string RouteOrdersPath(const std::string& gamePath) {
    return gamePath + ".Routes";
}

// A missing file leaves the stream failed and the loop never runs, giving no orders. A line is
// skipped for a fourth token, a unit of 0 or over 0xFFFF, or a coordinate outside 0..255. A later
// line for the same unit replaces an earlier one.
RouteTargets ReadRouteOrders(const std::string& path) {
    RouteTargets orders;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long unit = -1, x = -1, y = -1;
        std::string rest;
        if (!(fields >> unit >> x >> y) || (fields >> rest))
            continue;
        if (unit <= 0 || unit > 0xFFFF || x < 0 || x > 255 || y < 0 || y > 255)
            continue;
        orders[static_cast<std::uint16_t>(unit)] = {static_cast<int>(x), static_cast<int>(y)};
    }
    return orders;
}

bool WriteRouteOrders(const std::string& path, const RouteTargets& orders) {
    std::error_code ignored;
    if (orders.empty()) {
        std::filesystem::remove(path, ignored);
        return true;
    }
    // Written aside and moved over, so a failed write never leaves half the orders.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [unit, target] : orders)
            out << unit << ' ' << target.x << ' ' << target.y << '\n';
        // The flush result also reports a file that never opened, so the partial ".new" is removed
        // and the old file stays in place.
        if (!out.flush()) {
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ignored);
    return !ignored;
}

} // namespace corvane
