// The map document: the battlefield grid with its header, neighbour stepping, the terrain operations
// of play and of the map editor, and the map file.
#pragma once

#include "base/byte_stream.h"
#include "base/random_source.h"
#include "game/model/tile_codes.h"
#include "game/play/server_link.h"
#include "game/play/user_port.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

enum class PaintTool : std::int32_t {
    Grass = 1,
    Forest = 2,
    Mountain = 3,
    Road = 4,
    Ocean = 5,
    Desert = 6,
    Snow = 7,
    CitySite = 10,
    Resource = 11,
    Bones = 14,
    Farm = 15,
    Wreck = 17,
};

struct StepResult {
    bool ok;
    std::uint8_t x, y;
};

// What "Neue Karte" asks for.
struct NewMapSettings {
    int width = 100;
    int height = 100;
    bool wrapEastWest = false;
    bool wrapNorthSouth = false;
    std::uint8_t maxPlayers = 10;
    std::string description; // Windows-1252 bytes
    std::string hints;       // Windows-1252 bytes
};

class CCorvane95Map {
public:
    static constexpr std::size_t kDescriptionSize = 128;
    static constexpr std::size_t kHintsSize = 256;
    static constexpr std::size_t kMapPathSize = 260;

    CCorvane95Map();
    virtual ~CCorvane95Map() = default;
    // The services point into the object itself, so a document is never copied.
    CCorvane95Map(const CCorvane95Map&) = delete;
    CCorvane95Map& operator=(const CCorvane95Map&) = delete;

    // Services the terrain operations use; the document does not own them.
    void SetRandom(RandomSource* random) { random_ = random; }
    void SetServerLink(ServerLink* link) { link_ = link; }
    void SetUserPort(UserPort* port) { user_ = port; }
    RandomSource& Random() const { return *random_; }
    ServerLink& Link() const { return *link_; }
    UserPort& User() const { return *user_; }

    // Header
    std::array<char, kMapPathSize> mapPath{};
    std::array<char, kDescriptionSize> description{};
    std::array<char, kHintsSize> hints{};
    std::uint16_t hintsLength = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t wrapEastWest = 0;
    std::uint8_t wrapNorthSouth = 0;
    std::uint8_t maxPlayers = 10;
    std::uint8_t mapFlags = 0;
    std::vector<TileCode> tiles; // row-major, width x height
    PaintTool paintTool = PaintTool::Forest;
    std::int32_t brushSize = 1;

    bool HasGrid() const { return !tiles.empty(); }
    TileCode TileAt(int x, int y) const { return tiles[Index(x, y)]; }
    std::size_t Index(int x, int y) const;

    // Text fields as Windows-1252 strings (up to their NUL).
    std::string Description() const;
    std::string Hints() const;
    std::string MapPath() const;
    void SetDescription(std::string_view text);
    void SetHints(std::string_view text);
    void SetMapPath(std::string_view path);
    // Length of the hints including the NUL, 0 when empty: what a game stores.
    std::uint16_t ComputeHintsLength() const;

    TerrainClass TerrainClassOf(TileCode tile) const { return TerrainClassOfTile(tile); }
    TerrainClass TerrainClassAt(int x, int y) const { return TerrainClassOfTile(TileAt(x, y)); }
    GroundKind GroundKindOf(int x, int y) const { return GroundKindOfTile(TileAt(x, y)); }
    void SetTile(int x, int y, TileCode tile);
    StepResult StepCell(int x, int y, int direction) const;
    int CountAdjacentFarms(int x, int y) const;
    bool PlaceFarmNear(std::uint8_t& x, std::uint8_t& y);
    int ClearRoadOrFarm(int x, int y);
    void SendGroundUpdate(int x, int y);

    // Painting (map_painting.cpp)
    void PaintAt(int x, int y);
    void FitEdge(int x, int y);
    void RetileRoad(int x, int y);

    // Files (map_file.cpp). Loading is all or nothing: on any error the map stays as it was.
    void CreateMap(const NewMapSettings& settings);
    void LoadMapFile(const std::string& path);
    void SaveMapFile(const std::string& path) const;
    std::vector<std::uint8_t> MapFileBytes() const;
    void ReadMapFileBytes(std::span<const std::uint8_t> bytes);
    // The compressed grid record at the end of a game stream; width, height and hintsLength are known.
    void StoreMapRecord(ByteSink& out) const;

private:
    void FitBorder(int x0, int y0, int x1, int y1);
    bool InsideNoWrap(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    SeededRandom ownRandom_{1};
    OfflineLink ownLink_;
    SilentUserPort ownUser_;
    RandomSource* random_ = &ownRandom_;
    ServerLink* link_ = &ownLink_;
    UserPort* user_ = &ownUser_;
};

// The grid and hints of a game's map record, read before the document changes.
struct MapRecord {
    std::vector<TileCode> tiles;
    std::array<char, CCorvane95Map::kHintsSize> hints{};
};
MapRecord ReadMapRecord(ByteSource& in, std::uint8_t width, std::uint8_t height, std::uint16_t hintsLength);

// The lobby's preview: the terrain class of every cell of a map file, without loading it as a document.
struct MapClassGrid {
    int width = 0;
    int height = 0;
    std::vector<TerrainClass> classes;
};
std::optional<MapClassGrid> ReadMapPreview(std::span<const std::uint8_t> fileBytes);
std::optional<MapClassGrid> ReadMapPreviewFile(const std::string& path);

// zlib helpers shared by the map and game formats.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw);
// Inflates into exactly expectedSize bytes; nullopt when the data is damaged or its size differs.
std::optional<std::vector<std::uint8_t>> InflateExact(std::span<const std::uint8_t> packed,
                                                      std::size_t expectedSize);

} // namespace corvane
