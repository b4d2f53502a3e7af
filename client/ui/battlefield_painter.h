// Drawing the battlefield into the map view's 8-bit back buffer: terrain, then the objects in list
// order under the occupancy rule, each kind by its own picture rules, and the blinking cursor mark.
// What the objects put on a cell is gathered first and drawn cell by cell, leaving out every sprite a
// later one of the same shape covers: a crowded cell costs no more to draw than a quiet one.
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

    // Draws every piece, even one a later piece covers: the plain way, which the tests compare with.
    bool drawCovered = false;

    // Whether the current player sees an object of another player at all (drawing and radar share it).
    static bool SeesForeign(const CCorvane95Doc& doc, int currentPlayer, const GameObject& o);

private:
    // One piece of an object's picture on its cell, kept until the cell is drawn.
    struct Put {
        enum Kind : std::uint8_t { Recoloured, Dithered, Bar };
        std::uint32_t cell = 0; // window cell index
        Kind kind = Recoloured;
        std::uint8_t sprite = 0; // object sprite; a bar's width in pixels
        std::uint8_t colour = 0;
    };

    const GameObject* Draw(PicImage& back, const ViewGeometry& view, const DrawState& state,
                           const WindowCell* only);
    void DrawTerrain(PicImage& back, const ViewGeometry& view, int wx, int wy);
    // Gathers the object's puts on the cell; false when the object's rules leave it off the battlefield.
    bool DrawObject(const GameObject& o, std::uint32_t cell, const DrawState& state);
    void PutObject(std::uint32_t cell, int sprite, std::uint8_t colour, bool dithered);
    // Draws the gathered puts, cell by cell in the order they came, without those covered later.
    void DrawPuts(PicImage& back, const ViewGeometry& view);
    void DrawCellPuts(PicImage& back, const Put* begin, const Put* end, int px, int py);
    void DrawPut(PicImage& back, const Put& put, int px, int py) const;

    const CCorvane95Doc& doc_;
    const SpriteTables& sprites_;
    int zoom_ = 0;
    int occupancyWidth_ = 0;
    std::vector<std::uint8_t> occupancy_;
    std::vector<Put> puts_;
    std::vector<Put> sorted_;
    std::vector<std::uint32_t> cellStart_;
    std::vector<const Put*> kept_;
};

} // namespace corvane
