// The map view: a window onto the battlefield drawn into an 8-bit back buffer and painted from it in the
// view's device pixels, with the blinking cursor, zoom, centring, wrap scrolling, keys and mouse, and
// the attack and goto modes.
#pragma once

#include "battlefield_painter.h"
#include "map_screen.h"
#include "view_actions.h"
#include "view_geometry.h"

#include "game/formats/route_orders_file.h"
#include "game/model/corvane95_doc.h"
#include "game/model/game_change.h"
#include "game/play/play_session.h"
#include "game/rules/road_rules.h"
#include "pictures/pic_image.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QPainter;

namespace corvane {

class MapEditor;

class CCorvane95View : public QWidget {
    Q_OBJECT
public:
    explicit CCorvane95View(CCorvane95Doc& doc, QWidget* parent = nullptr);
    ~CCorvane95View() override;

    CCorvane95Doc& Document() const { return doc_; }
    ViewGeometry& Geometry() { return geo_; }
    const ViewGeometry& Geometry() const { return geo_; }
    // What the painter is handed: the play state's selection and modes as they are now.
    DrawState State() const;
    int CurrentPlayer() const;
    // The cursor cell, the selection and the modes. A view without a game keeps its own; a game's view
    // shares its play session's, so the rules and the view act on the same state.
    PlayState& Play() const { return *play_; }
    void SharePlay(PlayState& play);
    // A rule ran: the map shows its outcome, and a cursor cell it moved is brought into view.
    void RuleRan();

    // Operations other windows call.
    void CentreOn(int x, int y);
    void RedrawCell(int x, int y);
    void RedrawAll();
    void ClearSelectionAndModes();
    void ZoomIn();
    void ZoomOut();
    void NormalView();
    void CentreOnCursor();
    void ToggleUnitsOnly();
    // The map changed size or was loaded: start again from the stored window size.
    void MapChanged();
    // While one player hands the computer to the next, the view and its side windows show nothing of
    // either; they read this flag.
    void SetCurtain(bool down);
    bool Curtained() const { return curtain_; }
    // What the view shows while the curtain is down: the emblem on a plain field, nothing of the map.
    static void PaintCurtain(QPainter& painter, const QRect& area);
    // The rules behind the view's commands (none: those commands stay disabled).
    void SetActions(ViewActions* actions) { actions_ = actions; }
    ViewActions* Actions() const { return actions_; }
    // The map editor: while it is on, Enter, a left drag and a right click change the terrain.
    void SetEditor(MapEditor* editor) { editor_ = editor; }
    // The map shows what the game changed.
    void Follow(const GameChange& change);
    // The standing goto orders of the game, drawn as the ways still to go (none: nothing drawn).
    void ShareRoutes(const RouteTargets* routes);
    // Enter at the cursor cell.
    void ActAtCursor();
    // The current player's city or base at the cursor, if one stands there.
    const GameObject* OwnStructureAtCursor() const;
    // The window of an own city or base at the cursor (OpenRequested), if one stands there.
    void OpenStructureAtCursor();
    // "Einheit wählen": the unit menu of the cursor cell, placed at the cursor.
    void OpenUnitMenuAtCursor();
    // One full paint cycle into the back buffer (drawing only; the screen follows in paintEvent).
    void UpdateBackBuffer();
    const PicImage& BackBuffer() const { return back_; }
    // The view as a paint shows it now, in device pixels.
    const QImage& ScreenImage() { return screen_.Image(back_); }
    // The blink counter; odd values show the cursor mark.
    int Blink() const { return blink_; }

signals:
    void PositionChanged(const QString& text);
    void StatusText(const QString& text);
    // The object under the cursor (null for bare terrain) after each drawing.
    void CursorDescribed(const corvane::GameObject* object);
    // The window onto the map moved or the radar's marks changed.
    void RadarChanged();
    // The selection, a mode or the cursor cell changed (seen when the map is drawn next): what the
    // frame's commands offer may have changed with it.
    void SelectionChanged();
    // The player asked for the window of an own city or base.
    void OpenRequested(std::uint16_t id);
    // The map was shown for the first time (an online game's turn starts then).
    void FirstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Hovering shows what stands on the cell under the pointer.
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void DirectionKey(int dx, int dy, bool ctrl);
    void AfterStep(int oldCursorX, int oldCursorY);
    void MoveCursorTo(WindowCell cell);
    void CentreOrPlaceCursor(int mapCellX, int mapCellY);
    void UnitMenu(const QPoint& globalPos);
    void Status(int id);
    void DropBackBuffer();
    void EmitPosition();
    void NoteSelection();
    void StoreCursor();
    void ShowPlayCursor();
    // Drawn over the battlefield: the selected unit's reach this turn and the standing orders' ways.
    void PaintOverlays(QPainter& painter);
    void RefreshOverlays();
    // Fits the screen to the view and the back buffer; returns the part of the view that changed.
    QRect Present();
    // The map's pixels, over all the paint's region.
    void PaintMap(QPainter& painter);
    // The cursor moved within the window: the screen is told of its old and new cells only.
    void UpdateCursorCells();
    void UpdateArea(const QRect& area);
    // The back-buffer pixels of a window cell.
    QRect CellPixels(int wx, int wy) const;
    QSize DevicePixels() const;

    CCorvane95Doc& doc_;
    // The window onto the map; its cursor is where the play state's cursor cell was last shown.
    ViewGeometry geo_;
    PlayState ownPlay_;
    PlayState* play_ = &ownPlay_;
    bool unitsOnly_ = false;
    PicImage back_;
    MapScreen screen_;
    BattlefieldPainter painter_;
    int prevScrollX_ = 255;
    int prevScrollY_ = 255;
    int prevCursorX_ = 0;
    int prevCursorY_ = 0;
    int blink_ = 0;
    int timerId_ = 0;
    bool dragging_ = false;
    int pressMapX_ = 0;
    int pressMapY_ = 0;
    ViewActions* actions_ = nullptr;
    MapEditor* editor_ = nullptr;
    bool painting_ = false; // a left drag of the editor is under way
    bool EditorActive() const;
    bool curtain_ = false;
    bool painted_ = false;
    const RouteTargets* routes_ = nullptr;
    // Counts the game's changes, so the overlays are worked out again only after one.
    std::uint64_t changes_ = 0;
    struct Overlays {
        bool valid = false;
        std::array<int, 5> key{};
        std::uint64_t change = 0;
        std::vector<Cell> reach;
        std::vector<std::vector<Cell>> routes;
    } overlays_;
    // The selection, modes and cursor cell as last told by SelectionChanged.
    std::array<int, 5> noted_{};
};

} // namespace corvane
