// The back-buffer drawing of the battlefield. Objects are walked in list order; a cell keeps the first
// unit drawn on it, while cities, mines and bases are always drawn so that they sit on top.
#include "battlefield_painter.h"

#include "game/model/unit_types.h"

#include <bitset>

namespace corvane {
namespace {

bool IsCity(int type) {
    return type == kTypeCity || type == kTypeIgloo || type == kTypeDesertCity || type == kTypeForestCity ||
           type == kTypeMetropolis;
}
bool IsMine(int type) {
    return type == kTypeSawmill || type == kTypeIronMine || type == kTypeOilField || type == kTypeGoldMine;
}
bool IsCarrierType(int type) {
    return type == kTypeTransporter || type == kTypeCargo || type == kTypeHercule;
}
bool IsHiddenType(int type) {
    return type == kTypeCommando || type == kTypeFurtif;
}
bool IsRadarType(int type) {
    return type == kTypePorcupine || type == kTypeShark;
}

} // namespace

// Allies are always seen; otherwise the two hidden types are never seen, the two radar types only
// while the current player has radar status, and every other type always.
bool BattlefieldPainter::SeesForeign(const CCorvane95Doc& doc, int currentPlayer, const GameObject& o) {
    const PlayerRecord& me = doc.players[static_cast<std::size_t>(currentPlayer)];
    if (me.RelationTo(o.owner) == Relation::Allied)
        return true;
    if (IsHiddenType(o.type))
        return false;
    if (IsRadarType(o.type))
        return (me.Status() & kStatusRadar) != 0;
    return true;
}

void BattlefieldPainter::DrawTerrain(PicImage& back, const ViewGeometry& view, int wx, int wy) {
    // The modulo wraps the view around the map, so scrolling past the last column shows the first
    // again; the map width and height must not be zero.
    const int mx = (view.scrollX + wx) % doc_.width;
    const int my = (view.scrollY + wy) % doc_.height;
    const TileCode tile = doc_.TileAt(mx, my);
    // A code at or past the tile count draws nothing and leaves the back buffer as it was in that
    // cell.
    if (static_cast<int>(tile) >= kTerrainTileCount)
        return;
    const int s = CellSize(zoom_);
    PutSprite(back, sprites_.Tile(zoom_, static_cast<int>(tile)), wx * s, wy * s);
}

void BattlefieldPainter::PutObject(std::uint32_t cell, int sprite, std::uint8_t colour, bool dithered) {
    // An index outside the sprite table is dropped without a put.
    if (sprite < 0 || sprite >= kObjectSpriteCount)
        return;
    // Nothing is drawn here: puts are queued and DrawPuts draws them grouped by cell.
    puts_.push_back(
        {cell, dithered ? Put::Dithered : Put::Recoloured, static_cast<std::uint8_t>(sprite), colour});
}

bool BattlefieldPainter::DrawObject(const GameObject& o, std::uint32_t cell, const DrawState& state) {
    // The owner index is wrapped to the player table so that an out-of-range owner still reads a
    // record.
    const PlayerRecord& owner = doc_.players[o.owner % kPlayerSlots];
    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(state.currentPlayer)];
    const bool own = o.owner == state.currentPlayer;
    // Friendly means own or allied and not owned by an automated player; only friendly cities and
    // mines get their detailed sprites below.
    const bool friendly = (own || me.RelationTo(o.owner) == Relation::Allied) && !owner.IsAutomated();
    const std::uint8_t colour = sprites_.PlayerColour(o.owner % kPlayerColourCount);
    const int s = CellSize(zoom_);

    // A base whose owner has the base-hidden status shows to nobody else and leaves the cell
    // unclaimed (false); its owner sees it dithered.
    if (o.type == kTypeBase && (owner.Status() & kStatusBaseHidden)) {
        if (!own)
            return false;
        PutObject(cell, UnitTypeOf(o.type).picture, colour, true);
        return true;
    }
    if (IsCity(o.type) && friendly && o.Kind() == ObjectKind::City) {
        const auto& city = static_cast<const City&>(o);
        int sprite = UnitTypeOf(o.type).picture;
        // Above 500 people a city takes the larger sprite of its kind; a plain city or metropolis
        // takes sprite 9.
        if (city.population > 500)
            sprite = o.type == kTypeIgloo        ? 57
                     : o.type == kTypeDesertCity ? 58
                     : o.type == kTypeForestCity ? 59
                                                 : 9;
        PutObject(cell, sprite, colour, false);
        // A factory, or one being built, adds overlay 55; a fort adds overlay 56.
        if (city.cityFlags & (kCityFactory | kCityFactoryBuilding))
            PutObject(cell, 55, colour, false);
        if (city.cityFlags & kCityFort)
            PutObject(cell, 56, colour, false);
        return true;
    }
    if (IsMine(o.type) && friendly && o.Kind() == ObjectKind::Mine) {
        const auto& mine = static_cast<const Mine&>(o);
        int sprite = UnitTypeOf(o.type).picture;
        // With a factory, sawmill, iron mine and oil field take 50, 52 and 51, and any other mine
        // takes 53.
        if (mine.mineFlags & kMineFactory)
            sprite = o.type == kTypeSawmill    ? 50
                     : o.type == kTypeIronMine ? 52
                     : o.type == kTypeOilField ? 51
                                               : 53;
        PutObject(cell, sprite, colour, false);
        if (mine.mineFlags & kMineTruckAssigned) {
            PutObject(cell, 54, colour, false);
        } else {
            // The amount bar: a bar of the second player's colour, filled in the first player's.
            const int full = mine.amount >= 10 ? s : s * mine.amount / 10;
            // For a bar the sprite field holds the width in pixels; the full-width background is
            // queued first so the filled part, queued later, is drawn over it.
            puts_.push_back({cell, Put::Bar, static_cast<std::uint8_t>(s), sprites_.PlayerColour(1)});
            if (full > 0)
                puts_.push_back({cell, Put::Bar, static_cast<std::uint8_t>(full), sprites_.PlayerColour(0)});
        }
        return true;
    }
    if (o.type == kTypeTruck && o.Kind() == ObjectKind::Unit) {
        static constexpr int kCargoSprites[] = {29, 31, 30, 46, 32};
        // The cargo is in the high four bits of level; values 0 to 4 index the sprite table.
        const int cargo = static_cast<const Unit&>(o).level >> 4;
        if (cargo > 4)
            return true; // an unknown cargo shows nothing but still takes the cell
        PutObject(cell, kCargoSprites[cargo], colour, false);
        return true;
    }
    // Radar and hidden types are drawn dithered for every viewer, their owner included.
    const bool dithered = IsRadarType(o.type) || IsHiddenType(o.type);
    PutObject(cell, UnitTypeOf(o.type).picture, colour, dithered);
    return true;
}

void BattlefieldPainter::DrawPut(PicImage& back, const Put& put, int px, int py) const {
    if (put.kind == Put::Bar) {
        const int s = CellSize(zoom_);
        // The bar is 3 pixels tall along the bottom of the cell and put.sprite pixels wide.
        back.FillRect(px, py + s - 3, put.sprite, 3, put.colour);
        return;
    }
    const Sprite& sp = sprites_.ObjectSprite(zoom_, put.sprite);
    if (put.kind == Put::Dithered)
        PutSpriteDithered(back, sp, px, py, sprites_.Keys(), put.colour);
    else
        PutSpriteRecoloured(back, sp, px, py, sprites_.Keys(), put.colour);
}

void BattlefieldPainter::DrawCellPuts(PicImage& back, const Put* begin, const Put* end, int px, int py) {
    // A put is left out when a later one covers every pixel it would set: the same sprite drawn whole
    // (it also covers its dithered form), the same dithered sprite, or a bar as wide or wider.
    std::bitset<kObjectSpriteCount> whole, dithered;
    // Starts at -1 so the last bar met in the backward walk is always kept.
    int widestBar = -1;
    const auto coveredLater = [&](const Put& p) {
        switch (p.kind) {
        case Put::Bar:
            if (p.sprite <= widestBar)
                return true;
            widestBar = p.sprite;
            return false;
        case Put::Dithered:
            if (whole[p.sprite] || dithered[p.sprite])
                return true;
            dithered[p.sprite] = true;
            return false;
        case Put::Recoloured:
            if (whole[p.sprite])
                return true;
            whole[p.sprite] = true;
            return false;
        }
        return false;
    };
    kept_.clear();
    // The walk goes from the last put to the first, so the sets already hold what later puts draw;
    // when drawCovered is set every put is kept.
    for (const Put* p = end; p-- != begin;)
        if (drawCovered || !coveredLater(*p))
            kept_.push_back(p);
    // kept_ holds the puts last-first, so it is read in reverse to draw them in their queued
    // order, later ones on top.
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k)
        DrawPut(back, **k, px, py);
}

void BattlefieldPainter::DrawPuts(PicImage& back, const ViewGeometry& view) {
    if (puts_.empty())
        return;
    const int s = CellSize(zoom_);
    // The puts of each cell together, in the order they came (a counting sort by cell).
    const std::size_t cells = occupancy_.size();
    cellStart_.assign(cells + 1, 0);
    for (const Put& p : puts_)
        ++cellStart_[p.cell + 1u];
    for (std::size_t c = 1; c <= cells; ++c)
        cellStart_[c] += cellStart_[c - 1];
    sorted_.resize(puts_.size());
    for (const Put& p : puts_)
        sorted_[cellStart_[p.cell]++] = p;
    // Each start moved on to the next cell's start.
    std::uint32_t begin = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        const std::uint32_t end = cellStart_[c];
        if (begin == end)
            continue;
        // The cell number goes back to a window column and row through the window width.
        const int px = static_cast<int>(c % static_cast<std::size_t>(view.mapX)) * s;
        const int py = static_cast<int>(c / static_cast<std::size_t>(view.mapX)) * s;
        DrawCellPuts(back, sorted_.data() + begin, sorted_.data() + end, px, py);
        begin = end;
    }
    // Emptied so the next frame starts with no puts.
    puts_.clear();
}

const GameObject* BattlefieldPainter::Draw(PicImage& back, const ViewGeometry& view, const DrawState& state,
                                           const WindowCell* only) {
    zoom_ = view.zoom;
    // The occupancy grid is rebuilt only when the window's shape in cells changes.
    if (occupancyWidth_ != view.mapX ||
        occupancy_.size() != static_cast<std::size_t>(view.mapX * view.mapY)) {
        occupancyWidth_ = view.mapX;
        occupancy_.assign(static_cast<std::size_t>(view.mapX * view.mapY), kDrawnNone);
    }
    // Redrawing one cell clears only that cell's occupancy; every other cell keeps what the last
    // full draw recorded.
    if (only) {
        DrawTerrain(back, view, only->x, only->y);
        occupancy_[static_cast<std::size_t>(only->y * view.mapX + only->x)] = kDrawnNone;
    } else {
        for (int j = 0; j < view.mapY; ++j)
            for (int i = 0; i < view.mapX; ++i)
                DrawTerrain(back, view, i, j);
        std::fill(occupancy_.begin(), occupancy_.end(), kDrawnNone);
    }

    // The window column and row of every map column and row (coordinates are bytes), looked up once.
    std::array<std::int16_t, 256> column{};
    std::array<std::int16_t, 256> row{};
    for (int v = 0; v < 256; ++v) {
        // -1 marks a map column or row that is not in the window, so objects there are skipped.
        column[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(view.WindowColumnOf(v).value_or(-1));
        row[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(view.WindowRowOf(v).value_or(-1));
    }

    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(state.currentPlayer)];
    const GameObject* onCursor = nullptr;
    puts_.clear();
    for (const GameObject& o : doc_.objects) {
        const int wx = column[o.x];
        const int wy = row[o.y];
        if (wx < 0 || wy < 0 || (only && (wx != only->x || wy != only->y)))
            continue;
        const bool own = o.owner == state.currentPlayer;
        // unitsOnly hides the current player's own structures (types 0 to 9).
        if (state.unitsOnly && own && o.type <= 9)
            continue;
        const auto cell = static_cast<std::uint32_t>(wy * view.mapX + wx);
        std::uint8_t& occ = occupancy_[cell];
        // A transport still shows beside units (it may carry them), but never over a structure.
        if (occ != kDrawnNone && o.type > 9 && (!IsCarrierType(o.type) || occ == kDrawnStructure))
            continue;
        // The same visibility rules as SeesForeign, applied to foreign objects and, when the
        // current player is automated, to the player's own.
        if ((!own || me.IsAutomated()) && me.RelationTo(o.owner) != Relation::Allied) {
            if (IsRadarType(o.type) && !(me.Status() & kStatusRadar))
                continue;
            if (IsHiddenType(o.type))
                continue;
        }
        // The cursor mark draws the selected unit, except in attack and goto mode, where it is a marker
        // of its own and the unit would be drawn by nobody.
        if (o.id == state.selectedId && state.selectedId != 0 && !state.attackMode && !state.gotoMode)
            continue;
        // A unit with a carrier is inside a transport and is not drawn on its own.
        if (o.type >= 10 && o.Kind() == ObjectKind::Unit && static_cast<const Unit&>(o).carrier != 0)
            continue;
        // A refused object leaves the cell unclaimed, so a later object may still take it.
        if (!DrawObject(o, cell, state))
            continue;
        // Structures (types 0 to 9) are always drawn; a later unit on an occupied cell is skipped
        // unless it is a carrier and no structure holds the cell.
        occ = o.type <= 9 ? kDrawnStructure : IsCarrierType(o.type) ? kDrawnTransport : kDrawnUnit;
        // When several objects are drawn on the cursor cell, the last one drawn is returned.
        if (wx == view.cursorX && wy == view.cursorY)
            onCursor = &o;
    }
    DrawPuts(back, view);
    return onCursor;
}

const GameObject* BattlefieldPainter::DrawAll(PicImage& back, const ViewGeometry& view,
                                              const DrawState& state) {
    return Draw(back, view, state, nullptr);
}

const GameObject* BattlefieldPainter::DrawCell(PicImage& back, const ViewGeometry& view,
                                               const DrawState& state, WindowCell cell) {
    return Draw(back, view, state, &cell);
}

void BattlefieldPainter::DrawCursorMark(PicImage& back, const ViewGeometry& view, const DrawState& state) {
    zoom_ = view.zoom;
    const int s = CellSize(zoom_);
    const int px = view.cursorX * s;
    const int py = view.cursorY * s;
    if (state.attackMode) {
        PutSpriteTransparent(back, sprites_.Marker(zoom_, 1), px, py, sprites_.Keys());
    } else if (state.gotoMode) {
        PutSpriteTransparent(back, sprites_.Marker(zoom_, 2), px, py, sprites_.Keys());
    } else if (const GameObject* sel = state.selectedId ? doc_.objects.FindById(state.selectedId) : nullptr) {
        // The selected object's puts go to cell 0 and are drawn straight away, so puts_ is emptied
        // before and after to keep them apart from the frame's queue.
        puts_.clear();
        DrawObject(*sel, 0, state);
        DrawCellPuts(back, puts_.data(), puts_.data() + puts_.size(), px, py);
        puts_.clear();
    } else {
        // With nothing selected the cursor is marker 3 in the current player's colour.
        PutSpriteRecoloured(back, sprites_.Marker(zoom_, 3), px, py, sprites_.Keys(),
                            sprites_.PlayerColour(state.currentPlayer % kPlayerColourCount));
    }
}

std::uint8_t BattlefieldPainter::OccupancyAt(const ViewGeometry& view, WindowCell cell) const {
    const auto i = static_cast<std::size_t>(cell.y * view.mapX + cell.x);
    // A cell outside the grid reads as not drawn.
    return i < occupancy_.size() ? occupancy_[i] : static_cast<std::uint8_t>(kDrawnNone);
}

} // namespace corvane
