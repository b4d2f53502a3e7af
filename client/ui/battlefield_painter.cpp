// The back-buffer drawing of the battlefield. Objects are walked in list order; a cell keeps the first
// unit drawn on it, while cities, mines and bases are always drawn so that they sit on top.
#include "battlefield_painter.h"

#include "game/model/unit_types.h"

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
    const int mx = (view.scrollX + wx) % doc_.width;
    const int my = (view.scrollY + wy) % doc_.height;
    const TileCode tile = doc_.TileAt(mx, my);
    if (static_cast<int>(tile) >= kTerrainTileCount)
        return;
    const int s = CellSize(zoom_);
    PutSprite(back, sprites_.Tile(zoom_, static_cast<int>(tile)), wx * s, wy * s);
}

void BattlefieldPainter::PutObject(PicImage& back, int sprite, int px, int py, std::uint8_t colour,
                                   bool dithered) {
    if (sprite < 0 || sprite >= kObjectSpriteCount)
        return;
    const Sprite& sp = sprites_.ObjectSprite(zoom_, sprite);
    if (dithered)
        PutSpriteDithered(back, sp, px, py, sprites_.Keys(), colour);
    else
        PutSpriteRecoloured(back, sp, px, py, sprites_.Keys(), colour);
}

// Returns false when the object's rules leave it off the battlefield.
bool BattlefieldPainter::DrawObject(PicImage& back, const GameObject& o, int px, int py,
                                    const DrawState& state) {
    const PlayerRecord& owner = doc_.players[o.owner % kPlayerSlots];
    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(state.currentPlayer)];
    const bool own = o.owner == state.currentPlayer;
    const bool friendly = (own || me.RelationTo(o.owner) == Relation::Allied) && !owner.IsAutomated();
    const std::uint8_t colour = sprites_.PlayerColour(o.owner % kPlayerColourCount);
    const int s = CellSize(zoom_);

    if (o.type == kTypeBase && (owner.Status() & kStatusBaseHidden)) {
        if (!own)
            return false;
        PutObject(back, UnitTypeOf(o.type).picture, px, py, colour, true);
        return true;
    }
    if (IsCity(o.type) && friendly && o.Kind() == ObjectKind::City) {
        const auto& city = static_cast<const City&>(o);
        int sprite = UnitTypeOf(o.type).picture;
        if (city.population > 500)
            sprite = o.type == kTypeIgloo        ? 57
                     : o.type == kTypeDesertCity ? 58
                     : o.type == kTypeForestCity ? 59
                                                 : 9;
        PutObject(back, sprite, px, py, colour, false);
        if (city.cityFlags & (kCityFactory | kCityFactoryBuilding))
            PutObject(back, 55, px, py, colour, false);
        if (city.cityFlags & kCityFort)
            PutObject(back, 56, px, py, colour, false);
        return true;
    }
    if (IsMine(o.type) && friendly && o.Kind() == ObjectKind::Mine) {
        const auto& mine = static_cast<const Mine&>(o);
        int sprite = UnitTypeOf(o.type).picture;
        if (mine.mineFlags & kMineFactory)
            sprite = o.type == kTypeSawmill    ? 50
                     : o.type == kTypeIronMine ? 52
                     : o.type == kTypeOilField ? 51
                                               : 53;
        PutObject(back, sprite, px, py, colour, false);
        if (mine.mineFlags & kMineTruckAssigned) {
            PutObject(back, 54, px, py, colour, false);
        } else {
            const int full = mine.amount >= 10 ? s : s * mine.amount / 10;
            back.FillRect(px, py + s - 3, s, 3, sprites_.PlayerColour(1));
            back.FillRect(px, py + s - 3, full, 3, sprites_.PlayerColour(0));
        }
        return true;
    }
    if (o.type == kTypeTruck && o.Kind() == ObjectKind::Unit) {
        static constexpr int kCargoSprites[] = {29, 31, 30, 46, 32};
        const int cargo = static_cast<const Unit&>(o).level >> 4;
        if (cargo > 4)
            return true; // an unknown cargo shows nothing but still takes the cell
        PutObject(back, kCargoSprites[cargo], px, py, colour, false);
        return true;
    }
    const bool dithered = IsRadarType(o.type) || IsHiddenType(o.type);
    PutObject(back, UnitTypeOf(o.type).picture, px, py, colour, dithered);
    return true;
}

const GameObject* BattlefieldPainter::Draw(PicImage& back, const ViewGeometry& view, const DrawState& state,
                                           const WindowCell* only) {
    zoom_ = view.zoom;
    const int s = CellSize(zoom_);
    if (occupancyWidth_ != view.mapX ||
        occupancy_.size() != static_cast<std::size_t>(view.mapX * view.mapY)) {
        occupancyWidth_ = view.mapX;
        occupancy_.assign(static_cast<std::size_t>(view.mapX * view.mapY), kDrawnNone);
    }
    if (only) {
        DrawTerrain(back, view, only->x, only->y);
        occupancy_[static_cast<std::size_t>(only->y * view.mapX + only->x)] = kDrawnNone;
    } else {
        for (int j = 0; j < view.mapY; ++j)
            for (int i = 0; i < view.mapX; ++i)
                DrawTerrain(back, view, i, j);
        std::fill(occupancy_.begin(), occupancy_.end(), kDrawnNone);
    }

    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(state.currentPlayer)];
    const WindowCell cursor{view.cursorX, view.cursorY};
    const GameObject* onCursor = nullptr;
    for (const GameObject& o : doc_.objects) {
        const auto cell = view.WindowCellOf(o.x, o.y);
        if (!cell || (only && !(*cell == *only)))
            continue;
        const bool own = o.owner == state.currentPlayer;
        if (state.unitsOnly && own && o.type <= 9)
            continue;
        std::uint8_t& occ = occupancy_[static_cast<std::size_t>(cell->y * view.mapX + cell->x)];
        // A transport still shows beside units (it may carry them), but never over a structure.
        if (occ != kDrawnNone && o.type > 9 && (!IsCarrierType(o.type) || occ == kDrawnStructure))
            continue;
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
        if (o.type >= 10 && o.Kind() == ObjectKind::Unit && static_cast<const Unit&>(o).carrier != 0)
            continue;
        if (!DrawObject(back, o, cell->x * s, cell->y * s, state))
            continue;
        occ = o.type <= 9 ? kDrawnStructure : IsCarrierType(o.type) ? kDrawnTransport : kDrawnUnit;
        if (*cell == cursor)
            onCursor = &o;
    }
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
        DrawObject(back, *sel, px, py, state);
    } else {
        PutSpriteRecoloured(back, sprites_.Marker(zoom_, 3), px, py, sprites_.Keys(),
                            sprites_.PlayerColour(state.currentPlayer % kPlayerColourCount));
    }
}

std::uint8_t BattlefieldPainter::OccupancyAt(const ViewGeometry& view, WindowCell cell) const {
    const auto i = static_cast<std::size_t>(cell.y * view.mapX + cell.x);
    return i < occupancy_.size() ? occupancy_[i] : static_cast<std::uint8_t>(kDrawnNone);
}

} // namespace corvane
