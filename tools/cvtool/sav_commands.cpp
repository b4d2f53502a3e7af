// cvtool sav ...: inspect saved games, store them again, and preview a turn's city economy.
#include "command_registry.h"
#include "data_dir.h"
#include "game/formats/game_stream.h"
#include "json_output.h"

#include "base/text_encoding.h"
#include "game/rules/city_economy.h"

#include <iostream>

namespace cvtool {
namespace {

using corvane::CCorvane95Doc;

// Serves the "sav" command group. Each handler loads one saved game into a fresh CCorvane95Doc
// with LoadGameFile. dump turns it into JSON through GameJson, and roundtrip stores it straight
// back with SaveGameFile. economy runs one turn of RunCityEconomy on each city of the chosen
// player and prints the results. Only roundtrip writes a file.
int SavDump(Args& args) {
    auto files = args.Positional(1);
    CCorvane95Doc doc;
    LoadGameFile(doc, files[0]);
    std::cout << GameJson(doc).dump() << "\n";
    return 0;
}

int SavRoundTrip(Args& args) {
    auto files = args.Positional(2);
    CCorvane95Doc doc;
    LoadGameFile(doc, files[0]);
    // Nothing changes between load and save, so any difference between IN and OUT comes from the
    // stream code itself.
    SaveGameFile(doc, files[1]);
    return 0;
}

int SavEconomy(Args& args) {
    // -1 stands for an absent --player; accepted values run from 0 to kPlayerSlots - 1.
    const int player = args.IntOption("player", -1, 0, corvane::kPlayerSlots - 1);
    if (player < 0)
        throw UsageError("--player N is required");
    auto files = args.Positional(1);
    CCorvane95Doc doc;
    LoadGameFile(doc, files[0]);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    int total = 0;
    // Cities are visited in object-list order, which is also the order of the output array.
    for (auto& o : doc.objects) {
        if (o.Kind() != corvane::ObjectKind::City || o.owner != player)
            continue;
        auto& city = static_cast<corvane::City&>(o);
        // The step changes only the in-memory document, which is never saved, so the file on disk
        // stays as it was.
        const auto step = corvane::RunCityEconomy(city, doc);
        // total adds up each city's income; with no cities it stays 0 and cities is an empty
        // array.
        total += step.income;
        nlohmann::ordered_json j;
        j["id"] = city.id;
        // The name is converted from Windows-1252 to UTF-8 first, because nlohmann's dump needs
        // valid UTF-8 text.
        j["name"] = corvane::Cp1252ToUtf8(city.Name());
        j["food"] = step.food;
        j["population"] = step.population;
        j["income"] = step.income;
        j["overTaxed"] = step.overTaxed;
        j["factoryCompleted"] = step.factoryCompleted;
        out.push_back(j);
    }
    nlohmann::ordered_json result;
    result["player"] = player;
    result["cities"] = out;
    result["totalIncome"] = total;
    std::cout << result.dump() << "\n";
    return 0;
}

const Registration registration({
    {{"sav", "dump"},
     "FILE.Sav",
     "Prints the saved game as one JSON object: the header fields, settingBytes (the other game-setting\n"
     "bytes as hex, in stream order), players (ten), objects in list order, and map as 'map dump' prints it.",
     SavDump},
    {{"sav", "roundtrip"}, "IN.Sav OUT.Sav", "Reads a saved game and stores it again.", SavRoundTrip},
    {{"sav", "economy"},
     "FILE.Sav --player N",
     "Prints, as JSON, one turn of the city economy for each city of player N (food, population,\n"
     "income, over-taxed mark, finished factory) and the total income. The file is not changed.",
     SavEconomy},
});

} // namespace
} // namespace cvtool
