// The map file: exact layout, round trips, creation, the preview, and damaged files.
#include "base/errors.h"
#include "game/formats/map_file.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace corvane {
namespace {

using test::MakeFlatMap;
using test::ScriptedRandom;

// Builds a 48 by 52 map whose diagonal cells (i, i) for i below 48 hold tile i * 5, with
// maxPlayers 10, mapFlags 2, an 11-byte Windows-1252 description and the given hints, and returns
// its file bytes; rows 48 to 51 keep what MakeFlatMap put there.
std::vector<std::uint8_t> SampleMapBytes(std::string_view hints = "Tip") {
    CCorvane95Map map;
    MakeFlatMap(map, 48, 52, 0, true, false);
    for (int i = 0; i < 48; ++i)
        map.SetTile(i, i, static_cast<TileCode>(i * 5));
    map.maxPlayers = 10;
    map.mapFlags = 2;
    map.SetDescription("Gr\xfcne Insel");
    map.SetHints(hints);
    return MapFileBytes(map);
}

TEST(MapFile, LayoutIsExact) {
    const auto bytes = SampleMapBytes();
    ASSERT_GT(bytes.size(), 60u);
    // After the magic comes one byte each for width 48, height 52, the two wrap flags, maxPlayers
    // and mapFlags, as SampleMapBytes set them.
    const std::vector<std::uint8_t> head = {'C', 'V', 'M', '3', 48, 52, 1, 0, 10, 2};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    // Bytes 10 to 24 are fifteen reserved zero bytes, so the description length starts at offset
    // 25.
    for (int i = 10; i < 25; ++i)
        EXPECT_EQ(bytes[i], 0) << "reserved byte " << i;
    EXPECT_EQ(GetU32(&bytes[25]), 12u); // "Grüne Insel" and its NUL
    EXPECT_EQ(std::memcmp(&bytes[29], "Gr\xfcne Insel", 12), 0);
    // Each text is a 4-byte length and then its bytes with the NUL: 29 + 12 = 41 for the hints
    // length, 45 + 4 = 49 for the grid length, and the compressed grid starts at 53.
    EXPECT_EQ(GetU32(&bytes[41]), 4u);
    EXPECT_EQ(std::memcmp(&bytes[45], "Tip", 4), 0);
    const std::uint32_t lz = GetU32(&bytes[49]);
    EXPECT_EQ(bytes.size(), 53u + lz) << "nothing follows the compressed grid";
    // The compressed grid must inflate to exactly width * height bytes, one per cell.
    auto grid = InflateExact(std::span(bytes).subspan(53), 48u * 52u);
    ASSERT_TRUE(grid);
    // Cell (5, 5) is index 5 * 48 + 5 = 245 and was set to 5 * 5 = 25.
    EXPECT_EQ((*grid)[5 * 48 + 5], 25);
}

TEST(MapFile, EmptyHintsAreASingleNul) {
    const auto bytes = SampleMapBytes("");
    // ComputeHintsLength gives 0 for empty hints, but the file still stores a length of 1 and one
    // NUL byte.
    EXPECT_EQ(GetU32(&bytes[41]), 1u);
    EXPECT_EQ(bytes[45], 0);
}

TEST(MapFile, ReadAndSavedAgainIsIdentical) {
    const auto bytes = SampleMapBytes();
    CCorvane95Map map;
    ReadMapFileBytes(map, bytes);
    EXPECT_EQ(map.width, 48);
    EXPECT_EQ(map.height, 52);
    EXPECT_EQ(map.wrapEastWest, 1);
    EXPECT_EQ(map.Description(), "Gr\xfcne Insel");
    EXPECT_EQ(map.Hints(), "Tip");
    // Saving what was read must give back the input byte for byte, reserved bytes and compressed
    // grid included.
    EXPECT_EQ(MapFileBytes(map), bytes);

    const auto dir = std::filesystem::temp_directory_path() / "corvane_map_file_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "Sample.Map").string();
    SaveMapFile(map, path);
    CCorvane95Map again;
    LoadMapFile(again, path);
    EXPECT_EQ(MapFileBytes(again), bytes);
    EXPECT_EQ(again.MapPath(), path);
    std::filesystem::remove_all(dir);
}

TEST(MapFile, DamagedFilesAreRejectedAndLeaveTheMapAlone) {
    const auto good = SampleMapBytes();
    // Copies the good file and overwrites bytes starting at offset `at`; truncated keeps only the
    // first n bytes.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto truncated = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"foreign", patched(0, {'X', 'V'}), "Not a Corvane MAP"},
        {"old version", patched(2, {'M', '2'}), "Wrong MAP version"},
        {"empty file", {}, "Not a Corvane MAP"},
        {"only the magic", truncated(4), "Corrupt MAP: file is truncated"},
        {"description too long", patched(25, {129, 0, 0, 0}), "Corrupt MAP: description too long"},
        {"hints too long", patched(41, {1, 1, 0, 0}), "Corrupt MAP: hints too long"},
        {"grid length beyond the file", patched(49, {0xff, 0xff, 0xff, 0x7f}),
         "Corrupt MAP: file is truncated"},
        {"grid cut short", truncated(good.size() - 3), "Corrupt MAP: file is truncated"},
        {"wrong size", patched(5, {60}), "Corrupt MAP: grid does not match its size"},
        {"zero width", patched(4, {0}), "Corrupt MAP: empty battlefield"},
        {"garbage grid", patched(55, {1, 2, 3, 4, 5, 6}), "Corrupt MAP: grid does not match its size"},
    };
    // Each case starts from a 48 by 48 map of tile 7, and after a rejection that map must be
    // untouched, so the reader has to check the whole file before it writes any field.
    for (const auto& c : cases) {
        CCorvane95Map map;
        MakeFlatMap(map, 48, 48, 7);
        try {
            ReadMapFileBytes(map, c.bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        EXPECT_EQ(map.width, 48) << c.what;
        EXPECT_EQ(map.TileAt(0, 0), 7) << c.what;
    }
    // Every truncation is caught, none crashes.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // n runs from 0 to size - 1, so the cut can fall inside any header field, either text or
        // the compressed grid.
        CCorvane95Map map;
        EXPECT_THROW(ReadMapFileBytes(map, truncated(n)), FormatError) << n;
    }
}

TEST(MapFile, MissingFileIsAnAccessError) {
    CCorvane95Map map;
    try {
        LoadMapFile(map, "/nonexistent/dir/None.Map");
        FAIL();
    } catch (const FileAccessError& e) {
        EXPECT_STREQ(e.what(), "Error reading file: /nonexistent/dir/None.Map");
    }
    // A failed load leaves the map without a grid, and saving into a directory that does not exist
    // is also a FileAccessError, not a FormatError.
    EXPECT_FALSE(map.HasGrid());
    EXPECT_THROW(SaveMapFile(map, "/nonexistent/dir/None.Map"), FileAccessError);
}

TEST(CreateMap, RoundsTheSizeAndFillsWithGrass) {
    CCorvane95Map map;
    ScriptedRandom random({20, 24, 27, 39});
    map.CreateMap({.width = 103, .height = 250, .wrapEastWest = true, .description = "Neu", .hints = ""},
                  random);
    // Sizes are clamped to 48..252 and rounded down to a multiple of 4: 103 gives 100 and 250
    // gives 248.
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 248);
    EXPECT_EQ(map.wrapEastWest, 1);
    EXPECT_EQ(map.hintsLength, 0);
    // The grid is filled row-major with one draw per cell, so cells (0, 0) to (3, 0) take the
    // first four draws.
    EXPECT_EQ(map.TileAt(0, 0), 155);
    EXPECT_EQ(map.TileAt(1, 0), 159);
    EXPECT_EQ(map.TileAt(2, 0), 162);
    EXPECT_EQ(map.TileAt(3, 0), 164);
    EXPECT_EQ(map.TileAt(4, 0), 0);
    for (auto t : map.tiles)
        EXPECT_EQ(TerrainClassOfTile(t), TerrainClass::Grass);
}

TEST(MapPreview, ClassesOfEveryCellOrNothing) {
    const auto bytes = SampleMapBytes();
    auto preview = ReadMapPreview(bytes);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width, 48);
    EXPECT_EQ(preview->height, 52);
    ASSERT_EQ(preview->classes.size(), 48u * 52u);
    // Cell (12, 12) got tile 12 * 5 = 60 from the diagonal in SampleMapBytes.
    EXPECT_EQ(preview->classes[12 * 48 + 12], TerrainClass::Ocean); // tile 60
    auto damaged = bytes;
    // Changing the version byte of the magic to '4' makes the preview come back empty instead of
    // throwing.
    damaged[3] = '4';
    EXPECT_FALSE(ReadMapPreview(damaged));
    EXPECT_FALSE(ReadMapPreviewFile("/nonexistent.Map"));
}

} // namespace
} // namespace corvane
