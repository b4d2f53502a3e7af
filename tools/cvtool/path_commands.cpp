// cvtool path: the route a unit would take to a cell, its cost and how long the search took.
#include "command_registry.h"
#include "game/formats/game_stream.h"

#include "game/model/corvane95_doc.h"
#include "game/rules/path_finding.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>

namespace cvtool {
namespace {

using namespace corvane;

// Answers "cvtool path". It loads a saved game and checks that the unit and the target cell exist
// in it, then seats the document as the unit's owner. It then rebuilds that owner's occupancy grid
// and runs the path finder on it, timing both steps together with the steady clock. The result
// goes to standard output as one ordered JSON object, so the keys keep the order they are set in.
// Bad or absent options raise UsageError; a unit or cell that does not fit the loaded game raises
// std::runtime_error.
int PathCommand(Args& args) {
    // -1 is what comes back when --unit is absent; the accepted range 1..65535 is exactly what the
    // uint16_t cast below can hold.
    const int unitId = args.IntOption("unit", -1, 1, 65535);
    if (unitId < 0)
        throw UsageError("--unit ID is required");
    const auto to = args.Option("to");
    if (!to)
        throw UsageError("--to X,Y is required");
    int tx = -1, ty = -1;
    if (std::sscanf(to->c_str(), "%d,%d", &tx, &ty) != 2)
        throw UsageError("--to takes a cell X,Y");
    const auto files = args.Positional(1);

    CCorvane95Doc doc;
    LoadGameFile(doc, files[0]);
    GameObject* o = doc.objects.FindById(static_cast<std::uint16_t>(unitId));
    if (!o || o->Kind() != ObjectKind::Unit)
        throw std::runtime_error("no unit with id " + std::to_string(unitId));
    // The owner is used as a player slot for localPlayer and for the grid rebuild, so it must lie
    // below kPlayerSlots.
    if (o->owner >= kPlayerSlots)
        throw std::runtime_error("the unit belongs to no player");
    // This can only be checked after loading, since width and height come from the file.
    if (tx < 0 || ty < 0 || tx >= doc.width || ty >= doc.height)
        throw std::runtime_error("the cell " + *to + " lies outside the battlefield");
    doc.localPlayer = o->owner;
    const auto& unit = static_cast<const Unit&>(*o);

    OccupancyGrid grid;
    PathFinder finder;
    SteadyTicks ticks;
    // The timed span covers the grid rebuild as well as Find, as the help text states.
    const auto began = std::chrono::steady_clock::now();
    grid.Rebuild(doc, unit.owner);
    const auto path = finder.Find(doc, grid, unit, tx, ty, ticks);
    const auto took = std::chrono::steady_clock::now() - began;

    nlohmann::ordered_json j;
    j["unit"] = unitId;
    j["type"] = unit.type;
    j["from"] = {unit.x, unit.y};
    j["to"] = {tx, ty};
    j["found"] = path.has_value();
    // -1 marks "no route"; found says the same thing as a boolean.
    j["cost"] = path ? path->cost : -1;
    j["movesLeft"] = std::max(0, unit.moves - 10);
    auto route = nlohmann::ordered_json::array();
    if (path)
        for (const auto& c : path->cells)
            route.push_back({c.x, c.y});
    j["route"] = route;
    // Stats are read after Find, so they describe the search just made.
    j["expanded"] = finder.Stats().expanded;
    j["timedOut"] = finder.Stats().timedOut;
    j["microseconds"] = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    std::cout << j.dump() << "\n";
    return 0;
}

const Registration registration({
    {{"path"},
     "GAME.Sav --unit ID --to X,Y",
     "Prints, as JSON, the cheapest route of unit ID to cell X,Y as its owner's \"Geh zu\" would take it:\n"
     "found, cost (moves), movesLeft, route (cells from the first step to the target), expanded (cells\n"
     "the search looked at), timedOut, and microseconds (the search with its occupancy grid).",
     PathCommand},
});

} // namespace
} // namespace cvtool
