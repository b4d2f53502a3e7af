// Drawing the battlefield into the map view's 8-bit back buffer: terrain, then the objects in list
// order under the occupancy rule, each kind by its own picture rules, and the blinking cursor mark.
#pragma once

#include "view_geometry.h"

#include "game/model/corvane95_doc.h"
#include "pictures/graphic_set.h"
#include "pictures/pic_image.h"

#include <cstdint>
#include <vector>

namespace corvane {

// Who looks at the battlefield and what the view is doing.
struct DrawState {
    int currentPlayer = 0;
    std::uint16_t selectedId = 0; // left out here unless a mode marker is shown: it blinks as the cursor mark
    bool unitsOnly = false;       // hide the current player's own cities, mines and bases
    bool attackMode = false;
    bool gotoMode = false;
};

// What stands on a cell as far as the drawing goes: 1 structure, 2 a transport, 3 any other unit.
enum Occupant : std::uint8_t { kDrawnNone = 0, kDrawnStructure = 1, kDrawnTransport = 2, kDrawnUnit = 3 };

class BattlefieldPainter {
public:
    BattlefieldPainter(const CCorvane95Doc& doc, const SpriteTables& sprites)
        : doc_(doc), sprites_(sprites) {}

    // Redraws every cell of the window; returns the object remembered on the cursor cell (or null).
    const GameObject* DrawAll(PicImage& back, const ViewGeometry& view, const DrawState& state);
    // Redraws one window cell.
    const GameObject* DrawCell(PicImage& back, const ViewGeometry& view, const DrawState& state,
                               WindowCell cell);
    // The blinking mark at the cursor cell.
    void DrawCursorMark(PicImage& back, const ViewGeometry& view, const DrawState& state);

    // The occupancy of the last drawing, one byte per window cell.
    std::uint8_t OccupancyAt(const ViewGeometry& view, WindowCell cell) const;

    // Whether the current player sees an object of another player at all (drawing and radar share it).
    static bool SeesForeign(const CCorvane95Doc& doc, int currentPlayer, const GameObject& o);

private:
    const GameObject* Draw(PicImage& back, const ViewGeometry& view, const DrawState& state,
                           const WindowCell* only);
    void DrawTerrain(PicImage& back, const ViewGeometry& view, int wx, int wy);
    bool DrawObject(PicImage& back, const GameObject& o, int px, int py, const DrawState& state);
    void PutObject(PicImage& back, int sprite, int px, int py, std::uint8_t colour, bool dithered);

    const CCorvane95Doc& doc_;
    const SpriteTables& sprites_;
    int zoom_ = 0;
    int occupancyWidth_ = 0;
    std::vector<std::uint8_t> occupancy_;
};

} // namespace corvane
