// cvtool map ...: inspect, create and draw battlefields.
#include "command_registry.h"
#include "game/formats/map_file.h"
#include "json_output.h"
#include "png_file.h"

#include "base/text_encoding.h"
#include "game/model/corvane95_map.h"

#include <iostream>
#include <stdexcept>

namespace cvtool {
namespace {

using corvane::CCorvane95Map;

int MapDump(Args& args) {
    auto files = args.Positional(1);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    std::cout << MapJson(map).dump() << "\n";
    return 0;
}

int MapClasses(Args& args) {
    auto files = args.Positional(1);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    std::string row;
    for (int y = 0; y < map.height; ++y) {
        row.clear();
        for (int x = 0; x < map.width; ++x)
            row += corvane::TerrainClassLetter(map.TerrainClassAt(x, y));
        std::cout << row << "\n";
    }
    return 0;
}

int MapNew(Args& args) {
    corvane::NewMapSettings settings;
    settings.width = args.IntOption("width", 100, 48, 252);
    settings.height = args.IntOption("height", 100, 48, 252);
    settings.wrapEastWest = args.Flag("wrap-ew");
    settings.wrapNorthSouth = args.Flag("wrap-ns");
    const int seed = args.IntOption("seed", 1, 0, 0x7fffffff);
    if (auto d = args.Option("description"))
        settings.description = corvane::Utf8ToCp1252(*d);
    if (auto h = args.Option("hints"))
        settings.hints = corvane::Utf8ToCp1252(*h);
    auto files = args.Positional(1);
    corvane::SeededRandom random(static_cast<std::uint32_t>(seed));
    CCorvane95Map map;
    map.CreateMap(settings, random);
    SaveMapFile(map, files[0]);
    return 0;
}

// One pixel per cell in the terrain-class colours.
int MapRender(Args& args) {
    auto files = args.Positional(2);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    RgbImage image{map.width, map.height, {}};
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            image.pixels.push_back(corvane::DefaultTerrainClassColour(map.TerrainClassAt(x, y)));
    WritePng(files[1], image);
    return 0;
}

const Registration registration({
    {{"map", "dump"},
     "FILE.Map",
     "Prints the map as one JSON object: width, height, wrapEastWest, wrapNorthSouth, maxPlayers,\n"
     "mapFlags, description, hints (UTF-8) and tiles (width x height tile codes, row-major).",
     MapDump},
    {{"map", "classes"},
     "FILE.Map",
     "Prints the terrain class of every cell, one row per line, one letter per cell:\n"
     "? unknown, g grass, f forest, m mountain, r road, o ocean, d desert, s snow, b bridge,\n"
     "k shore, C city site, I iron, W wood, O oil, X bones, F farm, G gold, K wreck, p path.",
     MapClasses},
    {{"map", "new"},
     "--width W --height H [--wrap-ew] [--wrap-ns] [--seed S] [--description TEXT] [--hints TEXT] OUT.Map",
     "Makes a new map as the editor's \"Neue Karte\" does: sizes 48-252, rounded down to a multiple of 4,\n"
     "every cell a random grass tile drawn with the seed (default 1).",
     MapNew},
    {{"map", "render"},
     "FILE.Map OUT.png",
     "Draws one pixel per cell in the terrain-class colours of the radar.",
     MapRender},
});

} // namespace
} // namespace cvtool
