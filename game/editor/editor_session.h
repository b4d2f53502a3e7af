// The map editor at work on one battlefield: whether it is on, the brush, painting in strokes that undo
// and redo as a whole, new maps and the map's properties. The client's menu and map view, and
// `cvtool map paint`, drive the same session.
#pragma once

#include "base/random_source.h"
#include "game/editor/map_painter.h"
#include "game/model/corvane95_map.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The cells a change touched, as the square that holds them (for redrawing and the radar).
struct CellArea {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    void Add(int x, int y);
};

// What the properties dialog shows and edits. Width and height are shown only: a map keeps its size.
struct MapProperties {
    std::string name;        // the map's path or name, Windows-1252
    std::string description; // at most 127 bytes
    std::string hints;       // at most 255 bytes
    int width = 0;
    int height = 0;
    bool wrapEastWest = false;
    bool wrapNorthSouth = false;
    int maxPlayers = 10;
    bool needsCargo = false;   // mapFlags bit 0
    bool needsHercule = false; // mapFlags bit 1
};

class EditorSession {
public:
    // At least this many strokes can be taken back.
    static constexpr std::size_t kUndoSteps = 100;

    EditorSession(CCorvane95Map& map, RandomSource& random);

    bool editorMode = false;

    const CCorvane95Map& Map() const { return map_; }

    PaintTool paintTool() const { return painter_.tool; }
    void SetPaintTool(PaintTool tool) { painter_.tool = tool; }
    int brushSize() const { return painter_.brushSize; }
    void SetBrushSize(int size);

    // A stroke gathers every change from the press to the release into one undo step. Painting outside
    // a stroke is a stroke of its own (Enter, a chosen tile, a scripted line).
    void BeginStroke();
    void EndStroke();
    bool InStroke() const { return stroke_.has_value(); }

    // Paints with the current tool and brush; returns the cells that changed, edges included.
    CellArea PaintAt(int x, int y);
    // Sets one cell to any tile code, with no edge fitting.
    CellArea SetTile(int x, int y, TileCode tile);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    CellArea Undo();
    CellArea Redo();

    // A fresh battlefield of random grass named `name`; its size rounded as CreateMap does. The undo
    // history belongs to the old grid and goes with it.
    void NewMap(const NewMapSettings& settings, const std::string& name);
    // Called after the grid was replaced from outside (a map file loaded).
    void GridReplaced();

    MapProperties Properties() const;
    // Takes over everything but the size.
    void ApplyProperties(const MapProperties& properties);

    // Changed since the map was made, loaded or last saved.
    bool Modified() const { return modified_; }
    void MarkSaved() { modified_ = false; }
    // Work taken back from an autosave is unsaved work.
    void MarkModified() { modified_ = true; }

private:
    struct CellChange {
        std::size_t index;
        TileCode before, after;
    };
    using Stroke = std::vector<CellChange>;

    CellArea Record(const std::vector<TileCode>& before);
    CellArea Replay(const Stroke& stroke, bool forward);
    void Commit(Stroke stroke);

    CCorvane95Map& map_;
    RandomSource& random_;
    MapPainter painter_;
    // Each changed cell's tile before the stroke touched it.
    std::optional<std::map<std::size_t, TileCode>> stroke_;
    std::deque<Stroke> undo_;
    std::vector<Stroke> redo_;
    bool modified_ = false;
};

} // namespace corvane
