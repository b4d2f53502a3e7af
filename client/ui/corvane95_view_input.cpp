// The map view's keys and mouse: cursor steps and scrolling, the drag, the unit menu, and the cursor
// limits of the attack and goto modes.
#include "cell_info.h"
#include "command_ids.h"
#include "corvane95_view.h"
#include "editor/map_editor.h"

#include "ui_strings.h"
#include "view_actions.h"

#include "base/text_encoding.h"
#include "game/model/unit_types.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

namespace corvane {
namespace {

// A step of at most one cell on each axis. valid stays false for keys that are not a direction, so
// a default-built value means "no direction key".
struct KeyDirection {
    int dx = 0;
    int dy = 0;
    bool valid = false;
};

// Home, Page Up, End and Page Down are the diagonals, as on the keypad.
KeyDirection DirectionOf(const QKeyEvent* e) {
    // Arrow, Home, End and page keys count whether or not Qt sets the keypad flag. The digits
    // count only with the flag, so the number row above the letters still reaches other handlers.
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Up:
        return {0, -1, true};
    case Qt::Key_Down:
        return {0, 1, true};
    case Qt::Key_Left:
        return {-1, 0, true};
    case Qt::Key_Right:
        return {1, 0, true};
    case Qt::Key_Home:
        return {-1, -1, true};
    case Qt::Key_PageUp:
        return {1, -1, true};
    case Qt::Key_End:
        return {-1, 1, true};
    case Qt::Key_PageDown:
        return {1, 1, true};
    default:
        break;
    }
    // Without the keypad flag a digit is ordinary text and gets the invalid default.
    if (!keypad)
        return {};
    // The digits follow the keypad layout, with 7, 8 and 9 as the top row: 7 is up-left (-1, -1)
    // and 3 is down-right (1, 1).
    switch (e->key()) {
    case Qt::Key_7:
        return {-1, -1, true};
    case Qt::Key_8:
        return {0, -1, true};
    case Qt::Key_9:
        return {1, -1, true};
    case Qt::Key_4:
        return {-1, 0, true};
    case Qt::Key_6:
        return {1, 0, true};
    case Qt::Key_1:
        return {-1, 1, true};
    case Qt::Key_2:
        return {0, 1, true};
    case Qt::Key_3:
        return {1, 1, true};
    default:
        return {};
    }
}

// Each axis is checked on its own with the wrapped distance, so the allowed area is a square
// around the unit. With reach 2, a cursor 2 right and 2 down is inside, but 3 right is not.
bool CursorWithinReach(const ViewGeometry& geo, const GameObject& unit, int reach) {
    return WrappedDistance(geo.CursorMapX(), unit.x, geo.map.width, geo.map.wrapX) <= reach &&
           WrappedDistance(geo.CursorMapY(), unit.y, geo.map.height, geo.map.wrapY) <= reach;
}

// The mode's own unit: the attacker in attack mode, else the walker in goto mode (0: no mode).
std::uint16_t ModeSource(const PlayState& play) {
    return play.attackSource ? play.attackSource : play.gotoSource;
}

// In attack mode the reach is the range of the attacker's type. In goto mode it is the walker's
// moves minus 10, the same offset that ActAtCursor and UnitMenu test with moves > 10; a walker
// with moves 13 may send the cursor 3 cells away. A missing source gives -1, and a walker that is
// not a unit gives 0.
int ModeReach(const CCorvane95Doc& doc, const PlayState& play, std::uint16_t source) {
    const GameObject* o = doc.objects.FindById(source);
    if (!o)
        return -1;
    // This tests attackSource first, as ModeSource does, so attack mode wins when both sources are
    // set.
    if (play.attackSource)
        return UnitTypeOf(o->type).range;
    if (o->Kind() == ObjectKind::Unit)
        return static_cast<const Unit*>(o)->moves - 10;
    return 0;
}

} // namespace

// While curtain_ is set, every key is swallowed. Without a grid, or for keys that are neither a
// direction nor Escape, Return or Enter, the event goes on to QWidget.
void CCorvane95View::keyPressEvent(QKeyEvent* event) {
    if (curtain_)
        return;
    if (!doc_.HasGrid()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const KeyDirection d = DirectionOf(event);
    const int key = event->key();
    if (!d.valid && key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Any key handled here first resets the status line to the ready text.
    Status(ui::kReady);
    if (key == Qt::Key_Escape) {
        ClearSelectionAndModes();
        return;
    }
    // In the editor, Enter paints the cursor cell and nothing else happens.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EditorActive()) {
        editor_->PaintAt(play_->cursorX, play_->cursorY);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The cursor is idle when there is no selection and no mode. Only then may Enter open a
        // structure; otherwise it acts.
        const bool idle = !play_->selected && !play_->attackSource && !play_->gotoSource;
        // The base opens its window even with units inside: they are chosen from its last tab.
        const GameObject* own = idle ? OwnStructureAtCursor() : nullptr;
        if (own && own->type == kTypeBase) {
            emit OpenRequested(own->id);
            return;
        }
        // ActAtCursor may select a unit here. The city at the cursor opens only when no unit was
        // selected, so a unit in a city that can still move wins over the city window.
        ActAtCursor();
        if (idle && !play_->selected)
            OpenStructureAtCursor();
        return;
    }
    // Ctrl with a direction pages the view instead of stepping the cursor.
    DirectionKey(d.dx, d.dy, event->modifiers() & Qt::ControlModifier);
}

// Scroll and map cursor are saved before the move so that AfterStep can put the cursor back and
// the redraw can be chosen: a changed scroll redraws the whole view, otherwise only the cursor
// cells are updated.
void CCorvane95View::DirectionKey(int dx, int dy, bool ctrl) {
    const int oldX = geo_.cursorX;
    const int oldY = geo_.cursorY;
    const int oldScrollX = geo_.scrollX;
    const int oldScrollY = geo_.scrollY;
    const int oldMapCursorX = play_->cursorX;
    const int oldMapCursorY = play_->cursorY;
    if (ctrl) {
        // Paging ends attack and goto mode first, so AfterStep finds no source and does not pull
        // the cursor back within a mode's reach.
        play_->ClearModes();
        geo_.PageScroll(dx, dy);
    } else {
        geo_.StepCursor(dx, dy);
    }
    // The step is stored before AfterStep runs, because AfterStep judges the move by play_'s map
    // cursor.
    StoreCursor();
    AfterStep(oldMapCursorX, oldMapCursorY);
    (void)oldX;
    (void)oldY;
    if (geo_.scrollX != oldScrollX || geo_.scrollY != oldScrollY)
        RedrawAll();
    else
        UpdateCursorCells();
    EmitPosition();
}

// What follows every cursor step: the selection must still be ours, the modes keep the cursor within
// reach, and a selected unit walks towards the cursor.
void CCorvane95View::AfterStep(int oldMapCursorX, int oldMapCursorY) {
    // putBack returns the cursor to the cell it left, and recentres the view if that cell is no
    // longer in the window.
    auto putBack = [&] { CentreOrPlaceCursor(oldMapCursorX, oldMapCursorY); };
    // A selection that the current player no longer owns is dropped, so the steps below never move
    // another player's unit.
    if (const GameObject* sel = play_->selected ? doc_.objects.FindById(play_->selected) : nullptr) {
        if (sel->owner != CurrentPlayer())
            play_->selected = 0;
    }
    const std::uint16_t source = ModeSource(*play_);
    // While a mode runs, the cursor may only roam within the mode's reach and no unit is stepped.
    // If the source unit cannot be found, the cursor stays where it went.
    if (source) {
        const GameObject* unit = doc_.objects.FindById(source);
        if (unit && !CursorWithinReach(geo_, *unit, ModeReach(doc_, *play_, source)))
            putBack();
        return;
    }
    // Without a mode, a selected unit follows each real cursor move. If there are no actions or
    // they refuse the step, the cursor goes back to its old cell.
    if (play_->selected && (play_->cursorX != oldMapCursorX || play_->cursorY != oldMapCursorY)) {
        if (!actions_ || !actions_->StepSelected(play_->cursorX, play_->cursorY))
            putBack();
    }
}

// Puts the cursor back on a map cell: in place when the cell is inside the window, else centred on it.
void CCorvane95View::CentreOrPlaceCursor(int mapCellX, int mapCellY) {
    if (const auto cell = geo_.WindowCellOf(mapCellX, mapCellY))
        geo_.SetCursor(*cell);
    else
        geo_.CentreOn(mapCellX, mapCellY);
    StoreCursor();
}

// Sets the cursor with no mode or reach check, and updates only the cursor cells. Callers that
// change the selection as well call RedrawAll themselves.
void CCorvane95View::MoveCursorTo(WindowCell cell) {
    geo_.SetCursor(cell);
    StoreCursor();
    EmitPosition();
    UpdateCursorCells();
}

// Returns the first object in doc_.objects order that lies at the cursor, is owned by the current
// player, and is a city or of the base type. Returns nullptr when localPlayer is kPlayerSlots or
// more.
const GameObject* CCorvane95View::OwnStructureAtCursor() const {
    if (doc_.localPlayer >= kPlayerSlots)
        return nullptr;
    for (const GameObject& o : doc_.objects)
        if (o.x == play_->cursorX && o.y == play_->cursorY && o.owner == CurrentPlayer() &&
            (o.Kind() == ObjectKind::City || o.type == kTypeBase))
            return &o;
    return nullptr;
}

// Enter on an own city with no unit there to choose opens its window; so does a double click.
void CCorvane95View::OpenStructureAtCursor() {
    if (const GameObject* o = OwnStructureAtCursor())
        emit OpenRequested(o->id);
}

// A double click is ignored during the curtain, for any button but the left one, without a grid or
// window columns, and while attack or goto mode runs.
void CCorvane95View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (curtain_ || event->button() != Qt::LeftButton || !doc_.HasGrid() || geo_.mapX <= 0)
        return;
    if (play_->attackSource || play_->gotoSource)
        return;
    // The press before it chose a unit when one could move there; only an idle cursor opens a city, but
    // the base opens whatever stands in it (the unit the press chose is put down again).
    const GameObject* own = OwnStructureAtCursor();
    if (own && own->type == kTypeBase) {
        play_->selected = 0;
        RedrawAll();
        emit OpenRequested(own->id);
    } else if (!play_->selected) {
        OpenStructureAtCursor();
    }
}

// The actions get the first say; if they handle the cell, the view is redrawn and nothing more
// happens. Otherwise a running mode leaves things unchanged, a selection is dropped, and with
// nothing selected the first fitting unit is selected. The view is redrawn even when no unit fits.
void CCorvane95View::ActAtCursor() {
    const int x = play_->cursorX;
    const int y = play_->cursorY;
    if (actions_ && actions_->ActAt(x, y)) {
        RedrawAll();
        return;
    }
    if (play_->attackSource || play_->gotoSource)
        return;
    if (play_->selected) {
        // A selected unit is put down where it stands.
        play_->selected = 0;
        RedrawAll();
        return;
    }
    // Nothing selected: choose the own unit at the cursor that can still move.
    for (const GameObject& o : doc_.objects) {
        // A unit fits when it is at the cursor, is owned by the current player, has a type of 10
        // or more, has moves above 10 and has carrier 0. The first one in doc_.objects order wins.
        if (o.x == x && o.y == y && o.owner == CurrentPlayer() && o.Kind() == ObjectKind::Unit &&
            o.type >= 10 && static_cast<const Unit&>(o).moves > 10 &&
            static_cast<const Unit&>(o).carrier == 0) {
            play_->selected = o.id;
            break;
        }
    }
    RedrawAll();
}

// Takes focus so that keys work after a click, then turns the pixel into a window cell. The editor
// gets both buttons first. In play, the right button ends the modes and opens the unit menu at the
// pointer; the left button acts, steps, starts a goto or begins a drag.
void CCorvane95View::mousePressEvent(QMouseEvent* event) {
    if (curtain_)
        return;
    if (!doc_.HasGrid() || geo_.mapX <= 0)
        return;
    setFocus();
    const QPoint pos = event->position().toPoint();
    const WindowCell cell = geo_.CellAt(pos.x(), pos.y(), width(), height());
    if (EditorActive()) {
        MoveCursorTo(cell);
        if (event->button() == Qt::LeftButton) {
            // painting_ keeps mouseMoveEvent painting until mouseReleaseEvent ends the stroke.
            painting_ = true;
            editor_->BeginStroke(play_->cursorX, play_->cursorY);
        } else if (event->button() == Qt::RightButton) {
            RedrawAll();
            editor_->ChooseTileAt(play_->cursorX, play_->cursorY);
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        play_->ClearModes();
        MoveCursorTo(cell);
        RedrawAll();
        UnitMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // In a mode, a left click acts at the current cursor without moving it to the clicked cell.
    // mouseMoveEvent has already kept that cursor within reach.
    if (play_->attackSource || play_->gotoSource) {
        ActAtCursor();
        return;
    }
    const int oldMapX = play_->cursorX;
    const int oldMapY = play_->cursorY;
    MoveCursorTo(cell);
    // The click is judged by its wrapped distance from the selected unit. A click on the unit acts
    // as ActAtCursor does; one cell away on each axis, the unit steps; farther away, a goto starts
    // and is acted on. For example, with the unit at (5,5) a click at (7,5) gives dx 2, so a goto
    // starts; if no goto can start, selection and modes are cleared.
    if (const GameObject* sel = play_->selected ? doc_.objects.FindById(play_->selected) : nullptr) {
        const int dx = WrappedDistance(play_->cursorX, sel->x, geo_.map.width, geo_.map.wrapX);
        const int dy = WrappedDistance(play_->cursorY, sel->y, geo_.map.height, geo_.map.wrapY);
        if (dx == 0 && dy == 0) {
            ActAtCursor();
        } else if (dx > 1 || dy > 1) {
            if (!actions_ || !actions_->StartGotoFromClick())
                ClearSelectionAndModes();
            else
                ActAtCursor();
        } else if (!actions_ || !actions_->StepSelected(play_->cursorX, play_->cursorY)) {
            // When the step is refused, the cursor returns to where it was before the click.
            CentreOrPlaceCursor(oldMapX, oldMapY);
        }
        RedrawAll();
        return;
    }
    // With nothing selected, the press anchors a drag at the pressed map cell and then acts there,
    // which may select a unit. A drag that really scrolls drops that selection again.
    dragging_ = true;
    pressMapX_ = play_->cursorX;
    pressMapY_ = play_->cursorY;
    ActAtCursor();
}

// Only tooltip events are handled here; all others go to QWidget::event. When there is nothing to
// show, the tip is hidden and the event ignored, but true still reports it as handled.
bool CCorvane95View::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (curtain_ || !doc_.HasGrid() || geo_.mapX <= 0 || doc_.localPlayer >= kPlayerSlots) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const WindowCell cell = geo_.CellAt(help->pos().x(), help->pos().y(), width(), height());
    // The map cell is the window cell plus the scroll, wrapped by the map size. For example,
    // scroll 60 plus cell 5 on a width of 64 gives column 1.
    const int x = (geo_.scrollX + cell.x) % geo_.map.width;
    const int y = (geo_.scrollY + cell.y) % geo_.map.height;
    const GameObject* sel = play_->selected ? doc_.objects.FindById(play_->selected) : nullptr;
    const Unit* unit = sel && sel->Kind() == ObjectKind::Unit ? static_cast<const Unit*>(sel) : nullptr;
    // The tip stays while the pointer is on the same cell.
    const int cw = std::max(1, width() / geo_.mapX);
    const int ch = std::max(1, height() / geo_.mapY);
    // The rectangle is the hovered cell in widget pixels, at least 1 by 1 even when the widget has
    // fewer pixels than map columns. CellInfo gets the selection only when it is a unit.
    QToolTip::showText(help->globalPos(), CellInfo(doc_, CurrentPlayer(), x, y, unit), this,
                       QRect(cell.x * width() / geo_.mapX, cell.y * height() / geo_.mapY, cw, ch));
    return true;
}

// Three cases are tried in order: an editor stroke, a drag, and a mode in which the cursor follows
// the pointer. With none of them, the motion is ignored.
void CCorvane95View::mouseMoveEvent(QMouseEvent* event) {
    if (!doc_.HasGrid() || geo_.mapX <= 0)
        return;
    const QPoint pos = event->position().toPoint();
    const WindowCell cell = geo_.CellAt(pos.x(), pos.y(), width(), height());
    if (painting_ && (event->buttons() & Qt::LeftButton)) {
        // Each new cell the pointer enters is painted, and the cursor goes along.
        const int oldX = play_->cursorX, oldY = play_->cursorY;
        MoveCursorTo(cell);
        if (play_->cursorX != oldX || play_->cursorY != oldY)
            editor_->StrokeTo(play_->cursorX, play_->cursorY);
        return;
    }
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        const int oldScrollX = geo_.scrollX;
        const int oldScrollY = geo_.scrollY;
        // Only a real change of scroll drops the selection, shows the closed hand and moves the
        // cursor with the pointer. A press without such motion keeps the unit it chose.
        geo_.DragTo(pressMapX_, pressMapY_, cell.x, cell.y);
        if (oldScrollX != geo_.scrollX || oldScrollY != geo_.scrollY) {
            play_->selected = 0;
            setCursor(Qt::ClosedHandCursor);
            geo_.SetCursor(cell);
            StoreCursor();
            EmitPosition();
            RedrawAll();
        }
        return;
    }
    const std::uint16_t source = ModeSource(*play_);
    if (!source)
        return;
    const GameObject* unit = doc_.objects.FindById(source);
    // The cursor tries the pointer's cell and goes back if the unit is gone or the cell is out of
    // reach. For example, an attacker with range 2 at (10,10) cannot have the cursor at (13,10).
    // The cursor is stored and redrawn only when it really moved.
    const WindowCell old{geo_.cursorX, geo_.cursorY};
    geo_.SetCursor(cell);
    if (!unit || !CursorWithinReach(geo_, *unit, ModeReach(doc_, *play_, source)))
        geo_.SetCursor(old);
    if (!(old == WindowCell{geo_.cursorX, geo_.cursorY})) {
        StoreCursor();
        EmitPosition();
        UpdateCursorCells();
    }
}

// Only the left button ends a gesture. A stroke is closed with the editor; a drag brings back the
// normal pointer.
void CCorvane95View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && painting_) {
        painting_ = false;
        if (editor_)
            editor_->EndStroke();
        return;
    }
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        unsetCursor();
    }
}

// Returns false without an editor, so callers may use editor_ after a true result.
bool CCorvane95View::EditorActive() const {
    return editor_ && editor_->Active();
}

// Places the menu at the bottom-left corner of the cursor cell in widget pixels. For example,
// width 640 over 20 columns and height 480 over 15 rows, with the cursor at column 3, row 4, gives
// (96, 160).
void CCorvane95View::OpenUnitMenuAtCursor() {
    if (!doc_.HasGrid() || geo_.mapX <= 0 || geo_.mapY <= 0)
        return;
    const QPoint local(geo_.cursorX * width() / geo_.mapX, (geo_.cursorY + 1) * height() / geo_.mapY);
    UnitMenu(mapToGlobal(local));
}

// Until the player has a base, the menu offers only setting one up, enabled when the actions allow
// it. After that it lists the player's units at the cursor with strength, name and moves left, and
// units with no moves left are disabled. Because exec runs its own event loop, the chosen unit is
// checked against the document again before it is selected.
void CCorvane95View::UnitMenu(const QPoint& globalPos) {
    QMenu menu(this);
    const PlayerRecord& me = doc_.players[static_cast<std::size_t>(CurrentPlayer())];
    const int x = play_->cursorX;
    const int y = play_->cursorY;
    if (!me.HasBase()) {
        QAction* base = menu.addAction(QString::fromStdString(UiText(ui::kSetBaseMenu)));
        base->setEnabled(actions_ && actions_->Enabled(cmd::kEstablishBase));
        if (menu.exec(globalPos) == base && actions_)
            actions_->Command(cmd::kEstablishBase);
        RedrawAll();
        return;
    }
    for (const GameObject& o : doc_.objects) {
        if (o.x != x || o.y != y || o.owner != CurrentPlayer() || o.type < 10 || o.Kind() != ObjectKind::Unit)
            continue;
        const auto& u = static_cast<const Unit&>(o);
        const std::string text =
            UiFormat(ui::kUnitMenuEntry, {std::to_string(u.strength), Cp1252ToUtf8(doc_.UnitName(u.type)),
                                          std::to_string(u.moves - 10)});
        QAction* a = menu.addAction(QString::fromStdString(text));
        // The unit's id is kept in the action's data and read back after exec.
        a->setData(static_cast<int>(u.id));
        a->setEnabled(u.moves > 10);
    }
    // With no unit at the cursor, no menu is shown.
    if (menu.isEmpty())
        return;
    QAction* chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    const auto id = static_cast<std::uint16_t>(chosen->data().toInt());
    const GameObject* o = doc_.objects.FindById(id);
    if (o && o->owner == CurrentPlayer() && o->x == x && o->y == y && o->Kind() == ObjectKind::Unit &&
        static_cast<const Unit*>(o)->moves > 10)
        play_->selected = id;
    RedrawAll();
}

} // namespace corvane
