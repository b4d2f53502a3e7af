// Strokes are kept as the cells they changed, before and after, found by comparing the grid around
// each paint: edge fitting and road fitting reach beyond the brush, and every cell they touch must
// come back on undo.
#include "game/editor/editor_session.h"

#include <algorithm>

namespace corvane {

// The first cell sets both corners, and later cells widen the box; for example, adding (2,5) and
// then (4,1) gives x 2..4 and y 1..5.
void CellArea::Add(int x, int y) {
    if (Empty()) {
        x0 = x1 = x;
        y0 = y1 = y;
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

EditorSession::EditorSession(CCorvane95Map& map, RandomSource& random)
    : map_(map), random_(random), painter_(map, random) {}

// Out-of-range sizes are clamped, so 0 becomes 1 and 20 becomes 16.
void EditorSession::SetBrushSize(int size) {
    painter_.brushSize = std::clamp(size, 1, 16);
}

// A stroke still open is closed first, so it becomes its own undo step; stroke_ then starts as an
// empty map of first-seen before values.
void EditorSession::BeginStroke() {
    EndStroke();
    stroke_.emplace();
}

// Only cells whose tile now differs from the first recorded value enter the step, so a cell
// painted and then painted back drops out, and a stroke with no net change commits nothing.
void EditorSession::EndStroke() {
    if (!stroke_)
        return;
    Stroke stroke;
    for (const auto& [index, before] : *stroke_)
        if (map_.tiles[index] != before)
            stroke.push_back({index, before, map_.tiles[index]});
    stroke_.reset();
    if (!stroke.empty())
        Commit(std::move(stroke));
}

CellArea EditorSession::PaintAt(int x, int y) {
    if (!map_.HasGrid())
        return {};
    // The whole grid is copied before painting because the painter can change cells beyond the
    // brush; with no grid, an empty area is returned.
    const std::vector<TileCode> before = map_.tiles;
    painter_.PaintAt(x, y);
    return Record(before);
}

CellArea EditorSession::SetTile(int x, int y, TileCode tile) {
    if (!map_.HasGrid())
        return {};
    const std::vector<TileCode> before = map_.tiles;
    map_.SetTile(x, y, tile);
    return Record(before);
}

// Every cell is compared with the copy. Inside a stroke, try_emplace keeps only each cell's first
// before value; outside a stroke the changes are committed at once as one step. Inside a stroke,
// modified_ is set here because Commit waits for EndStroke.
CellArea EditorSession::Record(const std::vector<TileCode>& before) {
    CellArea area;
    Stroke single;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == map_.tiles[i])
            continue;
        area.Add(static_cast<int>(i % map_.width), static_cast<int>(i / map_.width));
        if (stroke_)
            stroke_->try_emplace(i, before[i]);
        else
            single.push_back({i, before[i], map_.tiles[i]});
    }
    if (!single.empty())
        Commit(std::move(single));
    else if (!area.Empty())
        modified_ = true;
    return area;
}

// Past kUndoSteps the oldest step is dropped, and any new step clears the redo list.
void EditorSession::Commit(Stroke stroke) {
    undo_.push_back(std::move(stroke));
    if (undo_.size() > kUndoSteps)
        undo_.pop_front();
    redo_.clear();
    modified_ = true;
}

// Each cell gets its stored after or before tile, and the returned area is the box of cells
// touched.
CellArea EditorSession::Replay(const Stroke& stroke, bool forward) {
    CellArea area;
    for (const CellChange& c : stroke) {
        map_.tiles[c.index] = forward ? c.after : c.before;
        area.Add(static_cast<int>(c.index % map_.width), static_cast<int>(c.index / map_.width));
    }
    modified_ = true;
    return area;
}

// Any open stroke is committed first and becomes the step undone; steps move between the undo and
// redo lists without Commit, so the other list is kept.
CellArea EditorSession::Undo() {
    EndStroke();
    if (undo_.empty())
        return {};
    Stroke stroke = std::move(undo_.back());
    undo_.pop_back();
    const CellArea area = Replay(stroke, false);
    redo_.push_back(std::move(stroke));
    return area;
}

CellArea EditorSession::Redo() {
    EndStroke();
    if (redo_.empty())
        return {};
    Stroke stroke = std::move(redo_.back());
    redo_.pop_back();
    const CellArea area = Replay(stroke, true);
    undo_.push_back(std::move(stroke));
    return area;
}

void EditorSession::NewMap(const NewMapSettings& settings, const std::string& name) {
    map_.CreateMap(settings, random_);
    map_.SetMapPath(name);
    // GridReplaced clears modified_, so it is set again afterwards to mark the new map as changed.
    GridReplaced();
    modified_ = true;
}

// Undo and redo steps hold grid indices, so they are all dropped whenever the grid is replaced.
void EditorSession::GridReplaced() {
    stroke_.reset();
    undo_.clear();
    redo_.clear();
    modified_ = false;
}

MapProperties EditorSession::Properties() const {
    MapProperties p;
    p.name = map_.MapPath();
    p.description = map_.Description();
    p.hints = map_.Hints();
    p.width = map_.width;
    p.height = map_.height;
    p.wrapEastWest = map_.wrapEastWest != 0;
    p.wrapNorthSouth = map_.wrapNorthSouth != 0;
    p.maxPlayers = map_.maxPlayers;
    // Bit 0 of mapFlags holds needsCargo and bit 1 holds needsHercule; ApplyProperties keeps the
    // other bits.
    p.needsCargo = (map_.mapFlags & 1) != 0;
    p.needsHercule = (map_.mapFlags & 2) != 0;
    return p;
}

void EditorSession::ApplyProperties(const MapProperties& p) {
    map_.SetMapPath(p.name);
    map_.SetDescription(p.description);
    map_.SetHints(p.hints);
    map_.wrapEastWest = p.wrapEastWest ? 1 : 0;
    map_.wrapNorthSouth = p.wrapNorthSouth ? 1 : 0;
    // maxPlayers is clamped to 4..10 before the narrowing cast, so, for example, 2 becomes 4.
    map_.maxPlayers = static_cast<std::uint8_t>(std::clamp(p.maxPlayers, 4, 10));
    map_.mapFlags =
        static_cast<std::uint8_t>((map_.mapFlags & ~3) | (p.needsCargo ? 1 : 0) | (p.needsHercule ? 2 : 0));
    modified_ = true;
}

} // namespace corvane
