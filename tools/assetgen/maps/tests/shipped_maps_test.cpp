// The shipped battlefields, generated into a scratch directory and read back as the game reads them.
#include "edge_check.h"
#include "game/formats/map_file.h"
#include "map_features.h"
#include "shipped_maps.h"

#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <unistd.h>

namespace assetgen::maps {
namespace {

namespace fs = std::filesystem;
using corvane::CCorvane95Map;
using corvane::TerrainClass;

// Reads the whole file as raw bytes; if the file cannot be opened, the stream reads nothing and
// the result is an empty vector.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What each shipped map must show once loaded: its size, one wrap flag for both directions,
// whether desert and snow cover any real share of it, and whether it needs cargo ships.
struct Expected {
    const char* name;
    int width, height;
    bool wrap;
    bool desert, snow; // the theme has them
    bool cargo;
};
// The desert flag also decides whether oil is expected, and the snow flag whether gold is expected
// (see the feature test).
const Expected kMaps[] = {
    {"Aldrich.Map", 100, 100, false, true, true, false},
    {"Borelia.Map", 140, 140, true, true, true, true},
    {"Doxora.Map", 200, 150, false, true, false, false},
    {"Blizzard.Map", 152, 112, false, false, true, true},
    {"Islander.Map", 180, 180, false, true, false, true},
    {"PikesPeak.Map", 120, 120, false, false, true, false},
};

class ShippedMaps : public ::testing::Test {
protected:
    // All maps are written once for the whole suite. The directory name carries the process id, so
    // separate test processes never write into the same directory.
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("corvane-maps-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        WriteShippedMaps(dir_->string());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
    }
    static fs::path PathOf(const char* name) { return *dir_ / name; }

    // Allocated in SetUpTestSuite and freed in TearDownTestSuite, so it is valid only while the
    // suite runs.
    static fs::path* dir_;
};
fs::path* ShippedMaps::dir_ = nullptr;

TEST_F(ShippedMaps, HaveTheirSizesWrapsAndTextsAndComeOutTheSameEveryTime) {
    for (const auto& e : kMaps) {
        SCOPED_TRACE(e.name);
        CCorvane95Map map;
        LoadMapFile(map, PathOf(e.name).string());
        EXPECT_EQ(map.width, e.width);
        EXPECT_EQ(map.height, e.height);
        EXPECT_EQ(map.wrapEastWest, e.wrap ? 1 : 0);
        EXPECT_EQ(map.wrapNorthSouth, e.wrap ? 1 : 0);
        EXPECT_EQ(map.maxPlayers, 10);
        EXPECT_FALSE(map.Description().empty());
        EXPECT_FALSE(map.Hints().empty());
        // The description must come back unchanged after converting it from Windows-1252 to UTF-8
        // and back again.
        EXPECT_EQ(corvane::Utf8ToCp1252(corvane::Cp1252ToUtf8(map.Description())), map.Description());
        // Saving the loaded map must give the very bytes on disk, so loading keeps every stored
        // value.
        EXPECT_EQ(MapFileBytes(map), FileBytes(PathOf(e.name)));
    }
    // Regenerating each recipe from its own seed must reproduce the written file byte for byte.
    for (const auto& recipe : ShippedRecipes()) {
        SCOPED_TRACE(recipe.fileName);
        MapRandom random(recipe.seed);
        CCorvane95Map map;
        GenerateMap(recipe, map, random);
        EXPECT_EQ(MapFileBytes(map), FileBytes(PathOf(recipe.fileName.c_str())));
    }
}

TEST_F(ShippedMaps, HaveLandSeaAndTheGroundsOfTheirTheme) {
    for (const auto& e : kMaps) {
        SCOPED_TRACE(e.name);
        CCorvane95Map map;
        LoadMapFile(map, PathOf(e.name).string());
        // Each tile adds 1/tile-count to its ground, so the shares add up to 1. A ground that
        // never appears reads as 0 when it is looked up below.
        std::map<corvane::GroundKind, double> share;
        for (auto t : map.tiles)
            share[UnderlyingGround(t)] += 1.0 / double(map.tiles.size());
        const double sea = share[corvane::GroundKind::Ocean];
        EXPECT_GT(sea, 0.2);
        EXPECT_LT(sea, 0.75);
        EXPECT_GT(share[corvane::GroundKind::ForestLike], 0.05);
        EXPECT_GT(share[corvane::GroundKind::Mountain], 0.005);
        // At 0.005 on the 100x100 map, desert must cover more than 50 cells to count as present.
        EXPECT_EQ(share[corvane::GroundKind::Desert] > 0.005, e.desert);
        EXPECT_EQ(share[corvane::GroundKind::Snow] > 0.005, e.snow);
    }
}

TEST_F(ShippedMaps, OfferSitesResourcesAndWrecksForTenPlayers) {
    for (const auto& e : kMaps) {
        SCOPED_TRACE(e.name);
        CCorvane95Map map;
        LoadMapFile(map, PathOf(e.name).string());
        const FeatureSummary s = SummariseFeatures(map);
        EXPECT_GE(s.citySites, 60);
        EXPECT_GE(s.Resources(), 60);
        EXPECT_GE(s.iron, 6);
        EXPECT_GE(s.wood, 6);
        EXPECT_EQ(s.oil > 0, e.desert);
        EXPECT_EQ(s.gold > 0, e.snow);
        EXPECT_GE(s.wrecks, 3);
        // Cargo ships are required exactly where city sites lie on landmasses no land unit can cross between.
        EXPECT_EQ(s.siteRegions > 1, e.cargo);
        // The map flag must be 1 on cargo maps and 0 on all others.
        EXPECT_EQ(map.mapFlags, e.cargo ? 1 : 0);
    }
}

TEST_F(ShippedMaps, HaveEveryBoundaryFittedAndNoLoneCells) {
    for (const auto& e : kMaps) {
        SCOPED_TRACE(e.name);
        CCorvane95Map map;
        LoadMapFile(map, PathOf(e.name).string());
        const auto bad = FindUnfittedCells(map);
        EXPECT_TRUE(bad.empty()) << bad.size() << " unfitted, first at " << bad.front().x << ","
                                 << bad.front().y << ": " << bad.front().reason;
        // A cell whose ground differs from all four sides is a speck no edge picture draws well.
        int specks = 0;
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width; ++x) {
                const auto own = UnderlyingGround(map.TileAt(x, y));
                bool alone = true;
                // Only the even directions 0, 2, 4 and 6 are stepped, which the comment above
                // calls the four sides.
                for (int d = 0; d < 8; d += 2) {
                    const auto s = map.StepCell(x, y, d);
                    // A step off a non-wrapping edge fails (s.ok is false), so a cell on such an
                    // edge is never counted as a speck.
                    alone = alone && s.ok && UnderlyingGround(map.TileAt(s.x, s.y)) != own;
                }
                specks += alone ? 1 : 0;
            }
        }
        EXPECT_EQ(specks, 0);
    }
}

} // namespace
} // namespace assetgen::maps
