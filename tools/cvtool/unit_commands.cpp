// cvtool units: the unit-type table with names and prices.
#include "command_registry.h"
#include "data_dir.h"

#include "base/text_encoding.h"
#include "game/model/corvane95_doc.h"
#include "game/model/unit_types.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

namespace cvtool {
namespace {

// Builds one ordered JSON object per unit type: the type's stats from UnitTypeOf, the price from
// UnitCost, and the name from UnitNames.txt at the same index, converted from CP-1252 to UTF-8.
// ordered_json keeps the keys in insertion order, and dump(1) indents by one space.
int Units(Args& args) {
    const auto dir = std::filesystem::path(DataDirectory(args));
    args.Positional(0);
    const auto names = corvane::LoadUnitNames((dir / "UnitNames.txt").string());
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int type = 0; type < corvane::kUnitTypeCount; ++type) {
        const auto& u = corvane::UnitTypeOf(type);
        nlohmann::ordered_json j;
        j["type"] = type;
        j["name"] = corvane::Cp1252ToUtf8(names[static_cast<std::size_t>(type)]);
        j["attack"] = u.attack;
        j["airAttack"] = u.airAttack;
        j["defence"] = u.defence;
        j["range"] = u.range;
        j["speed"] = u.speed;
        j["picture"] = u.picture;
        j["cost"] = corvane::UnitCost(type);
        out.push_back(j);
    }
    std::cout << out.dump(1) << "\n";
    return 0;
}

// A namespace-scope registration object holding the command words, the usage line, the help text
// and the handler for cvtool units.
const Registration registration({
    {{"units"},
     "[--data DIR]",
     "Prints the unit-type table as a JSON array, one object per type 0-43: type, name, attack,\n"
     "airAttack, defence, range, speed, picture and cost. Names come from UnitNames.txt in DIR\n"
     "(default: beside cvtool, else the current directory).",
     Units},
});

} // namespace
} // namespace cvtool
