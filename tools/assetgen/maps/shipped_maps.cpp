// The recipes of the six shipped battlefields and the generator that writes them.
#include "shipped_maps.h"
#include "game/formats/map_file.h"

#include "terrain_painter.h"
#include "world_plan.h"

#include "base/text_encoding.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace assetgen::maps {
namespace {

WorldRecipe Aldrich() {
    WorldRecipe r;
    r.fileName = "Aldrich.Map";
    r.width = 100;
    r.height = 100;
    r.seed = 1101;
    r.landShare = 0.52;
    r.blobs = {{0.5, 0.5, 0.33, 0.9}};
    r.noiseWeight = 0.9;
    r.noiseCells = 3;
    r.edgeFalloff = 0.8;
    r.mountainShare = 0.09;
    r.tempNorth = 0.05;
    r.tempSouth = 1.0;
    r.desertAbove = 0.65;
    r.moistureBias = -0.1;
    r.dryBelow = 0.0;
    r.wetAbove = 0.25;
    r.rivers = 4;
    r.lakes = 3;
    r.coasts = CoastStyle::Grass;
    r.citySites = 70;
    r.resources = 80;
    r.wrecks = 6;
    r.bones = 3;
    // At most this many roads; LayRoads may lay fewer.
    r.roads = 18;
    // The text is kept in UTF-8 here; GenerateMap converts it to CP1252 and throws if it exceeds
    // the file's field.
    r.description = "Aldrich: ein gemäßigtes Festland mit Flüssen, Seen und Gebirgszügen.";
    r.hints = "Alle zehn Spieler teilen sich ein Festland, Schiffe braucht hier niemand. Im kalten Norden "
              "liegt Gold im Schnee, im warmen Süden Öl in der Wüste. Wer die Pässe durch die Berge hält, "
              "beherrscht die Straßen.";
    return r;
}

WorldRecipe Borelia() {
    WorldRecipe r;
    r.fileName = "Borelia.Map";
    r.width = 140;
    r.height = 140;
    r.wrapX = true;
    r.wrapY = true;
    r.seed = 2202;
    r.landShare = 0.44;
    // Five continents on a lattice of the torus, equally far from each other.
    for (int k = 0; k < 5; ++k)
        r.blobs.push_back({0.1 + 0.2 * k, std::fmod(0.1 + 0.4 * k, 1.0), 0.15, 0.8});
    r.noiseWeight = 1.0;
    r.noiseCells = 4;
    r.channelDepth = 0.8;
    r.mountainShare = 0.08;
    r.wetAbove = 0.35;
    r.tempBands = true;
    r.tempNorth = -0.1;
    r.tempSouth = 0.95;
    r.rivers = 6;
    r.lakes = 4;
    // Lets city sites go on any walkable region of at least 150 cells, not just the largest.
    r.separateContinents = true;
    r.citySites = 90;
    r.resources = 100;
    r.wrecks = 10;
    r.bones = 6;
    r.roads = 24;
    r.description = "Borelia: fünf Kontinente auf einer Welt ohne Rand.";
    r.hints = "Die Karte ist nach Osten und Westen wie nach Norden und Süden verbunden. Zwischen den "
              "Kontinenten liegt Meer: ohne Frachter erreicht man die Nachbarn nicht. Eis und Gold an den "
              "Rändern, Wüsten und Öl in der Mitte.";
    return r;
}

WorldRecipe Doxora() {
    WorldRecipe r;
    r.fileName = "Doxora.Map";
    r.width = 200;
    // 150 is even but not a multiple of 4, so this map goes through the exact-size branch in
    // GenerateMap.
    r.height = 150;
    r.seed = 3303;
    r.landShare = 0.6;
    r.blobs = {{0.5, 0.5, 0.4, 0.9}};
    r.noiseCells = 4;
    r.edgeFalloff = 0.9;
    r.mountainShare = 0.07;
    r.tempNorth = 0.55;
    r.tempSouth = 1.05;
    r.moistureBias = -0.25;
    r.desertAbove = 0.6;
    r.dryBelow = 0.0;
    r.wetAbove = 0.25;
    r.rivers = 7;
    r.lakes = 5;
    r.coasts = CoastStyle::Grass;
    r.citySites = 140;
    r.resources = 160;
    r.wrecks = 10;
    r.bones = 14;
    r.roads = 40;
    r.description = "Doxora: ein weites Wüstenreich mit grünen Flusstälern und Oasen.";
    r.hints = "Die großen Wüsten sind reich an Öl, doch Städte gedeihen an Flüssen und Küsten. "
              "Gebirgszüge trennen die Reiche; Straßen und Brücken führen hindurch.";
    return r;
}

WorldRecipe Blizzard() {
    WorldRecipe r;
    r.fileName = "Blizzard.Map";
    r.width = 152;
    r.height = 112;
    r.seed = 4404;
    r.landShare = 0.5;
    // An icy north and a milder south, parted by a sound.
    r.blobs = {{0.3, 0.22, 0.28, 0.8},   {0.75, 0.25, 0.25, 0.8},  {0.4, 0.8, 0.3, 0.8},
               {0.15, 0.52, 0.12, -0.9}, {0.45, 0.52, 0.12, -0.9}, {0.75, 0.52, 0.12, -0.9}};
    r.noiseWeight = 0.7;
    r.noiseCells = 3;
    r.edgeFalloff = 0.6;
    r.mountainShare = 0.08;
    r.tempNorth = 0.06;
    r.tempSouth = 0.6;
    r.snowBelow = 0.15;
    r.taigaBelow = 0.32;
    r.wetAbove = 0.3;
    r.tempNoise = 0.5;
    r.rivers = 3;
    r.lakes = 5;
    r.coasts = CoastStyle::Forest;
    r.separateContinents = true;
    r.citySites = 80;
    r.resources = 90;
    r.wrecks = 8;
    // No bones count is set, so the WorldRecipe default applies.
    r.roads = 20;
    r.description = "Blizzard: eine eisige Welt im hohen Norden, Schnee und dunkle Wälder.";
    r.hints = "Im Schnee liegt Gold, in den Wäldern Holz. Der Süden ist milder und fruchtbarer. Ein "
              "Meeresarm trennt die Landmassen; ohne Frachter kommt man nicht hinüber.";
    return r;
}

WorldRecipe Islander() {
    WorldRecipe r;
    r.fileName = "Islander.Map";
    r.width = 180;
    r.height = 180;
    r.seed = 5505;
    r.landShare = 0.33;
    // A separate generator with the recipe's seed, so the island layout does not consume the
    // sequence the map itself is built from.
    MapRandom place(r.seed);
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 4; ++gx)
            r.blobs.push_back({(gx + 0.5 + place.Range(-0.25, 0.25)) / 4.0,
                               (gy + 0.5 + place.Range(-0.25, 0.25)) / 4.0, place.Range(0.05, 0.08), 0.9});
    r.noiseWeight = 0.6;
    r.noiseCells = 6;
    r.edgeFalloff = 1.0;
    r.mountainShare = 0.06;
    r.tempNorth = 0.5;
    r.tempSouth = 0.95;
    r.desertAbove = 0.7;
    r.dryBelow = 0.0;
    r.rivers = 4;
    r.lakes = 2;
    r.minIslandBlocks = 4;
    r.coasts = CoastStyle::Grass;
    r.separateContinents = true;
    r.citySites = 110;
    r.resources = 120;
    r.wrecks = 16;
    r.bones = 3;
    r.roads = 25;
    r.description = "Islander: ein Inselreich in warmen Gewässern, viele Inseln, wenig Festland.";
    r.hints = "Jede Insel ist ein eigenes Reich. Ohne Frachter und Kriegsschiffe ist hier nichts zu "
              "gewinnen. Wracks an den Küsten zeugen von früheren Seeschlachten.";
    return r;
}

WorldRecipe PikesPeak() {
    WorldRecipe r;
    r.fileName = "PikesPeak.Map";
    r.width = 120;
    r.height = 120;
    r.seed = 6606;
    r.landShare = 0.68;
    r.blobs = {{0.5, 0.5, 0.4, 0.9}};
    r.noiseCells = 3;
    r.edgeFalloff = 0.9;
    r.mountainShare = 0.22;
    r.highlandCooling = 0.6;
    r.tempNorth = 0.3;
    r.tempSouth = 0.65;
    r.snowBelow = 0.12;
    r.wetAbove = 0.2;
    r.rivers = 5;
    r.lakes = 6;
    r.coasts = CoastStyle::Grass;
    r.citySites = 80;
    r.resources = 90;
    r.wrecks = 5;
    r.bones = 2;
    r.roads = 20;
    r.description = "Pikes Peak: ein Bergland mit hohen Gipfeln, verschneiten Hochebenen und Tälern.";
    r.hints = "Die Gebirge sind für Bodentruppen unpassierbar; nur die Täler und Pässe verbinden die "
              "Reiche. Auf den Hochebenen liegt Gold im Schnee.";
    return r;
}

std::string Encoded(const std::string& text, std::size_t fieldSize, const std::string& what) {
    // Characters such as umlauts take two bytes in UTF-8 but one in CP1252, so the length is
    // checked after converting. The limit is fieldSize − 1 bytes.
    std::string bytes = corvane::Utf8ToCp1252(text);
    if (bytes.size() >= fieldSize)
        throw std::length_error(what + " is " + std::to_string(bytes.size()) + " bytes, more than " +
                                std::to_string(fieldSize - 1));
    return bytes;
}

} // namespace

const std::vector<WorldRecipe>& ShippedRecipes() {
    // Built once on the first call; this order is the order the maps are written in.
    static const std::vector<WorldRecipe> recipes = {Aldrich(),  Borelia(),  Doxora(),
                                                     Blizzard(), Islander(), PikesPeak()};
    return recipes;
}

FeatureSummary GenerateMap(const WorldRecipe& recipe, corvane::CCorvane95Map& map, MapRandom& random) {
    corvane::NewMapSettings settings;
    settings.width = recipe.width;
    settings.height = recipe.height;
    settings.wrapEastWest = recipe.wrapX;
    settings.wrapNorthSouth = recipe.wrapY;
    settings.maxPlayers = 10;
    // The texts are encoded before the size check, so an overlong text is reported first.
    settings.description = Encoded(recipe.description, corvane::CCorvane95Map::kDescriptionSize,
                                   recipe.fileName + " description");
    settings.hints = Encoded(recipe.hints, corvane::CCorvane95Map::kHintsSize, recipe.fileName + " hints");
    if (recipe.width < 48 || recipe.width > 252 || recipe.height < 48 || recipe.height > 252 ||
        recipe.width % 2 != 0 || recipe.height % 2 != 0)
        throw std::invalid_argument(recipe.fileName + ": sizes must be even and from 48 to 252");
    map.CreateMap(settings, random);
    if (map.width != recipe.width || map.height != recipe.height) {
        // The editor rounds sizes down to a multiple of 4, but the file holds any size and Doxora is
        // 150 rows high: lay the new map's grass again at the exact size.
        map.width = static_cast<std::uint8_t>(recipe.width);
        // A uint8_t holds sizes up to 255, so the 252 limit fits.
        map.height = static_cast<std::uint8_t>(recipe.height);
        map.tiles.resize(std::size_t(map.width) * map.height);
        for (auto& t : map.tiles)
            t = corvane::kGrassTiles[static_cast<std::size_t>(random.Below(40))];
    }

    // The ground is painted before features are placed, since placement reads ground kinds and
    // interior cells.
    PaintGroundPlan(map, random, PlanWorld(recipe));
    const FeatureSummary summary = PlaceFeatures(map, recipe, random);
    // Sites on landmasses that land units cannot walk between need Cargo ships.
    map.mapFlags = summary.siteRegions > 1 ? 1 : 0;
    return summary;
}

void WriteShippedMaps(const std::string& outDir) {
    for (const auto& recipe : ShippedRecipes()) {
        // A fresh generator per recipe makes each map depend only on its own recipe, not on the
        // maps written before it.
        MapRandom random(recipe.seed);
        corvane::CCorvane95Map map;
        // The summary is not used here; only the saved file matters.
        GenerateMap(recipe, map, random);
        SaveMapFile(map, (std::filesystem::path(outDir) / recipe.fileName).string());
    }
}

} // namespace assetgen::maps
