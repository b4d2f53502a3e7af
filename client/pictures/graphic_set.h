// The graphic set: its layout, the sprite tables of the three zoom levels, the colour swatches, and
// the rule that picks the set's file.
#pragma once

#include "sprite.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

inline constexpr int kZoomLevelCount = 3;
inline constexpr int kTerrainTileCount = 200;
inline constexpr int kObjectSpriteCount = 60;
inline constexpr int kMarkerSpriteCount = 4;
inline constexpr int kPlayerColourCount = 10;
inline constexpr int kTerrainColourCount = 19;
inline constexpr int kGraphicSetWidth = 640;
inline constexpr int kGraphicSetHeight = 672;

// Pixels per cell at a zoom level: 32, 16, 8.
constexpr int CellSize(int zoom) {
    return 32 >> zoom;
}

struct SetPoint {
    int x = 0, y = 0;
};

// Where each piece of a zoom level lies in the set.
SetPoint ZoomOrigin(int zoom);
SetPoint TilePosition(int zoom, int tile);
SetPoint ObjectSpritePosition(int zoom, int sprite);
SetPoint MarkerPosition(int zoom, int marker);

// The swatch pixels: single bytes read from fixed places of the zoom-0 marker row.
inline constexpr SetPoint kRecolourKeyPixel{80, 425};
inline constexpr SetPoint kTransparentKeyPixel{80, 440};
constexpr SetPoint PlayerColourPixel(int player) {
    return {97 + 4 * player, 430};
}
constexpr SetPoint TerrainColourPixel(int terrainClass) {
    return {96 + 4 * terrainClass, 436};
}

// The sprites of all zoom levels and the swatches, shared by every window that draws the battlefield.
class SpriteTables {
public:
    // Cuts every zoom level not yet cut and reads the terrain-class colours; zoom level 0 is in force
    // afterwards.
    void CutSprites(const PicImage& set);
    // Reads the player colours and both keys.
    void ReadSwatches(const PicImage& set);
    // Frees every sprite of every cut level; the next cut starts again at zoom level 0.
    void FreeAll();

    bool IsCut(int zoom) const { return cut_[static_cast<std::size_t>(zoom)]; }
    bool AnyCut() const { return cut_[0] || cut_[1] || cut_[2]; }
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);

    const Sprite& Tile(int zoom, int tile) const;
    const Sprite& ObjectSprite(int zoom, int sprite) const;
    const Sprite& Marker(int zoom, int marker) const;

    SpriteKeys Keys() const { return keys_; }
    std::uint8_t PlayerColour(int player) const;
    std::uint8_t TerrainClassColour(int terrainClass) const;

private:
    struct Level {
        std::array<Sprite, kTerrainTileCount> tiles;
        std::array<Sprite, kObjectSpriteCount> objects;
        std::array<Sprite, kMarkerSpriteCount> markers;
    };
    std::array<Level, kZoomLevelCount> levels_;
    std::array<bool, kZoomLevelCount> cut_{};
    int zoom_ = 0;
    SpriteKeys keys_;
    std::array<std::uint8_t, kPlayerColourCount> playerColours_{};
    std::array<std::uint8_t, kTerrainColourCount> terrainColours_{};
};

inline constexpr const char* kDefaultGraphicSet = "Standard.Set";

// The set named by the stored `GraphicSet` value: used unchanged when it contains ".Set", else
// "Standard.Set", which the caller must then store back (`storeBack`).
struct GraphicSetChoice {
    std::string fileName;
    bool storeBack = false;
};
GraphicSetChoice ChooseGraphicSet(const std::string& storedValue);

// Loads a graphic set: discards the shared palette, loads the set remapped (so its palette becomes the
// shared one), cuts the sprite tables, reads the swatches and lets the set picture go.
void LoadGraphicSet(const std::string& path, SharedPalette& shared, SpriteTables& tables);

} // namespace corvane
