// Cutting a graphic set into its sprite tables and reading its swatches.
#include "graphic_set.h"

#include "pic_error.h"

#include <stdexcept>

namespace corvane {
namespace {

void CheckZoom(int zoom) {
    if (zoom < 0 || zoom >= kZoomLevelCount)
        throw std::out_of_range("zoom level " + std::to_string(zoom));
}

// Throws out_of_range outside [0,count). Some callers call it for the check alone and ignore the
// returned index.
std::size_t Index(int value, int count, const char* what) {
    if (value < 0 || value >= count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value));
    return static_cast<std::size_t>(value);
}

// Throws PicError when the pixel lies outside the set.
std::uint8_t PixelAt(const PicImage& set, SetPoint p) {
    if (p.x >= set.Width() || p.y >= set.Height())
        throw PicError("GetImage() the graphic set is smaller than 640 x 672!");
    return set.Pixel(p.x, p.y);
}

} // namespace

// Zoom 0 sits at the top left; zooms 1 and 2 sit side by side from y 448.
SetPoint ZoomOrigin(int zoom) {
    CheckZoom(zoom);
    static constexpr SetPoint kOrigins[kZoomLevelCount] = {{0, 0}, {0, 448}, {320, 448}};
    return kOrigins[zoom];
}

// Tiles run 20 cells to a row from the zoom's origin; for example, tile 23 lies at (3·s, 1·s) from
// it.
SetPoint TilePosition(int zoom, int tile) {
    const SetPoint o = ZoomOrigin(zoom);
    const int s = CellSize(zoom);
    Index(tile, kTerrainTileCount, "tile");
    return {o.x + (tile % 20) * s, o.y + (tile / 20) * s};
}

// Object sprites begin ten cell rows below the origin, also 20 to a row.
SetPoint ObjectSpritePosition(int zoom, int sprite) {
    const SetPoint o = ZoomOrigin(zoom);
    const int s = CellSize(zoom);
    Index(sprite, kObjectSpriteCount, "object sprite");
    return {o.x + (sprite % 20) * s, o.y + 10 * s + (sprite / 20) * s};
}

// Markers sit in cell row 13, in the columns of the table; for example, marker 0 uses column 1.
SetPoint MarkerPosition(int zoom, int marker) {
    const SetPoint o = ZoomOrigin(zoom);
    const int s = CellSize(zoom);
    static constexpr int kColumn[kMarkerSpriteCount] = {1, 0, 6, 7};
    return {o.x + kColumn[Index(marker, kMarkerSpriteCount, "marker")] * s, o.y + 13 * s};
}

// Levels already cut are skipped, so a second call keeps their old sprites until FreeAll. Terrain
// colours are read on every call, and the zoom goes back to 0.
void SpriteTables::CutSprites(const PicImage& set) {
    for (int z = 0; z < kZoomLevelCount; ++z) {
        if (cut_[static_cast<std::size_t>(z)])
            continue;
        Level& level = levels_[static_cast<std::size_t>(z)];
        const int s = CellSize(z);
        for (int t = 0; t < kTerrainTileCount; ++t) {
            const SetPoint p = TilePosition(z, t);
            level.tiles[static_cast<std::size_t>(t)] = CutSprite(set, p.x, p.y, s, s);
        }
        for (int k = 0; k < kObjectSpriteCount; ++k) {
            const SetPoint p = ObjectSpritePosition(z, k);
            level.objects[static_cast<std::size_t>(k)] = CutSprite(set, p.x, p.y, s, s);
        }
        for (int m = 0; m < kMarkerSpriteCount; ++m) {
            const SetPoint p = MarkerPosition(z, m);
            level.markers[static_cast<std::size_t>(m)] = CutSprite(set, p.x, p.y, s, s);
        }
        cut_[static_cast<std::size_t>(z)] = true;
    }
    for (int c = 0; c < kTerrainColourCount; ++c)
        terrainColours_[static_cast<std::size_t>(c)] = PixelAt(set, TerrainColourPixel(c));
    zoom_ = 0;
}

// Every swatch pixel must lie within the set, or PixelAt throws.
void SpriteTables::ReadSwatches(const PicImage& set) {
    for (int p = 0; p < kPlayerColourCount; ++p)
        playerColours_[static_cast<std::size_t>(p)] = PixelAt(set, PlayerColourPixel(p));
    keys_.recolour = PixelAt(set, kRecolourKeyPixel);
    keys_.transparent = PixelAt(set, kTransparentKeyPixel);
}

// Only levels marked cut are freed, and their flags are cleared so the next CutSprites cuts them
// afresh.
void SpriteTables::FreeAll() {
    for (int z = 0; z < kZoomLevelCount; ++z) {
        if (!cut_[static_cast<std::size_t>(z)])
            continue;
        Level& level = levels_[static_cast<std::size_t>(z)];
        for (auto& s : level.tiles)
            FreeSprite(s);
        for (auto& s : level.objects)
            FreeSprite(s);
        for (auto& s : level.markers)
            FreeSprite(s);
        cut_[static_cast<std::size_t>(z)] = false;
    }
    zoom_ = 0;
}

void SpriteTables::SetZoom(int zoom) {
    CheckZoom(zoom);
    zoom_ = zoom;
}

// Zoom and index are both range-checked and throw out_of_range.
const Sprite& SpriteTables::Tile(int zoom, int tile) const {
    CheckZoom(zoom);
    return levels_[static_cast<std::size_t>(zoom)].tiles[Index(tile, kTerrainTileCount, "tile")];
}

const Sprite& SpriteTables::ObjectSprite(int zoom, int sprite) const {
    CheckZoom(zoom);
    return levels_[static_cast<std::size_t>(zoom)]
        .objects[Index(sprite, kObjectSpriteCount, "object sprite")];
}

const Sprite& SpriteTables::Marker(int zoom, int marker) const {
    CheckZoom(zoom);
    return levels_[static_cast<std::size_t>(zoom)].markers[Index(marker, kMarkerSpriteCount, "marker")];
}

std::uint8_t SpriteTables::PlayerColour(int player) const {
    return playerColours_[Index(player, kPlayerColourCount, "player")];
}

std::uint8_t SpriteTables::TerrainClassColour(int terrainClass) const {
    return terrainColours_[Index(terrainClass, kTerrainColourCount, "terrain class")];
}

// Any stored value containing ".Set" is kept as it is; anything else is replaced by the default,
// with the flag true only in that case.
GraphicSetChoice ChooseGraphicSet(const std::string& storedValue) {
    if (storedValue.find(".Set") != std::string::npos)
        return {storedValue, false};
    return {kDefaultGraphicSet, true};
}

// The shared palette is discarded before loading. A set that is too small throws before the tables
// are touched, and sprites are cut before the swatches are read.
void LoadGraphicSet(const std::string& path, SharedPalette& shared, SpriteTables& tables) {
    shared.Discard();
    const PicImage set = LoadPicImage(path, shared, true);
    if (set.Width() < kGraphicSetWidth || set.Height() < kGraphicSetHeight)
        throw PicError("LoadPIC() graphic set " + path + " is smaller than 640 x 672!");
    tables.CutSprites(set);
    tables.ReadSwatches(set);
}

} // namespace corvane
