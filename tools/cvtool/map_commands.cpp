// cvtool map ...: inspect, create and draw battlefields.
#include "command_registry.h"
#include "game/formats/map_file.h"
#include "json_output.h"
#include "png_file.h"

#include "base/text_encoding.h"
#include "game/editor/editor_script.h"
#include "game/model/corvane95_map.h"

#include <iostream>
#include <stdexcept>

namespace cvtool {
namespace {

using corvane::CCorvane95Map;

// Loads the map and prints MapJson's object on a single line.
int MapDump(Args& args) {
    auto files = args.Positional(1);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    std::cout << MapJson(map).dump() << "\n";
    return 0;
}

// Reuses one row buffer and prints height lines of width letters each, top row first.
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

// Every option is read before Positional, which would otherwise reject the option words still in
// args. Width and height must lie in 48-252, or IntOption raises a usage error. Both default to
// 100.
int MapNew(Args& args) {
    corvane::NewMapSettings settings;
    settings.width = args.IntOption("width", 100, 48, 252);
    settings.height = args.IntOption("height", 100, 48, 252);
    settings.wrapEastWest = args.Flag("wrap-ew");
    settings.wrapNorthSouth = args.Flag("wrap-ns");
    const int seed = args.IntOption("seed", 1, 0, 0x7fffffff);
    // Text options arrive as UTF-8 and are stored in the map as CP1252.
    if (auto d = args.Option("description"))
        settings.description = corvane::Utf8ToCp1252(*d);
    if (auto h = args.Option("hints"))
        settings.hints = corvane::Utf8ToCp1252(*h);
    auto files = args.Positional(1);
    // The same seed and settings give the same random grass tiles.
    corvane::SeededRandom random(static_cast<std::uint32_t>(seed));
    CCorvane95Map map;
    map.CreateMap(settings, random);
    SaveMapFile(map, files[0]);
    return 0;
}

// The editor's lines from standard input applied to a loaded map; the result is written only when every
// line was carried out, so a bad line never leaves half a drawing behind.
int MapPaint(Args& args) {
    // The missing --out is reported before standard input is read or the map loaded.
    const auto out = args.Option("out");
    if (!out)
        throw UsageError("cvtool map paint: --out OUT.Map is required");
    const int seed = args.IntOption("seed", 1, 0, 0x7fffffff);
    auto files = args.Positional(1);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    corvane::SeededRandom random(static_cast<std::uint32_t>(seed));
    corvane::EditorSession session(map, random);
    // SaveMapFile runs only if the script returns normally, so an exception raised for a line
    // skips writing OUT.Map altogether.
    corvane::RunEditorScript(session, std::cin);
    SaveMapFile(map, *out);
    return 0;
}

// One pixel per cell in the terrain-class colours.
int MapRender(Args& args) {
    auto files = args.Positional(2);
    CCorvane95Map map;
    LoadMapFile(map, files[0]);
    // Starts with no pixels and appends them row by row, top to bottom, which gives the row-major
    // order of width times height entries that WritePng receives.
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
    {{"map", "paint"},
     "MAP.Map --out OUT.Map [--seed S] < LINES",
     "Paints on a map as the editor does and writes the result, reading one command per line from\n"
     "standard input (blank lines and # comments are skipped). Each painting line is one undo step:\n"
     "  tool NAME          grass forest mountain road ocean desert snow city resource bones farm wreck\n"
     "  brush N            the side of the painted square: 1, 2, 4, 8 or 16\n"
     "  paint X,Y          paint with the tool and brush, edges fitted around (and across a wrapped seam)\n"
     "  drag X,Y X,Y ...   paint at each cell in turn as one stroke\n"
     "  tile CODE X,Y      set one cell to a tile code 0-255, no edges fitted\n"
     "  undo | redo        take back the last stroke, or do it again\n"
     "Random tiles (grass, forest, ocean) are drawn with the seed (default 1). A bad line is reported\n"
     "with its number and nothing is written.",
     MapPaint},
    {{"map", "render"},
     "FILE.Map OUT.png",
     "Draws one pixel per cell in the terrain-class colours of the radar.",
     MapRender},
});

} // namespace
} // namespace cvtool
