// The editor's commands and their states. Loading a damaged map shows its message and keeps the map in
// hand: the editor is where maps are made, and a bad file must not cost the work on screen.
#include "map_editor.h"

#include "../command_ids.h"
#include "../dialogs/battlefield_list.h"
#include "../dialogs/dialog_support.h"
#include "../ui_strings.h"
#include "editor_dialogs.h"

#include "base/random_source.h"
#include "game/formats/map_file.h"
#include "game/model/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

namespace corvane {
namespace {

// Pairs a menu command with the number it selects, so one table drives `Handles`, `Checked` and
// `Run` alike.
struct CommandValue {
    int command;
    int value;
};
// Brush sizes in cells; `Checked` compares `value` with `session_.brushSize()`, so each entry must
// match a size the session accepts.
constexpr CommandValue kBrushes[] = {
    {cmd::kBrush1, 1}, {cmd::kBrush2, 2}, {cmd::kBrush4, 4}, {cmd::kBrush8, 8}, {cmd::kBrush16, 16},
};
// Each `value` is cast to `PaintTool` in `Run` and compared against `paintTool()` in `Checked`, so
// it must equal the matching enumerator.
constexpr CommandValue kTools[] = {
    {cmd::kToolGrass, 1}, {cmd::kToolForest, 2},    {cmd::kToolMountain, 3}, {cmd::kToolRoad, 4},
    {cmd::kToolOcean, 5}, {cmd::kToolDesert, 6},    {cmd::kToolSnow, 7},     {cmd::kToolCity, 10},
    {cmd::kToolFarm, 15}, {cmd::kToolResource, 11}, {cmd::kToolWreck, 17},   {cmd::kToolBones, 14},
};

// Linear search through a small table; a null result means the command is not in the table, which
// lets `Handles` use it as a test.
template <std::size_t N>
const CommandValue* Find(const CommandValue (&table)[N], int command) {
    for (const CommandValue& c : table)
        if (c.command == command)
            return &c;
    return nullptr;
}

QString MapFilter() {
    return QStringLiteral("Corvane Map Files (*.Map)");
}

// In save mode, any name is allowed and `.Map` is appended when none is typed; in open mode, the
// file must exist. Cancelling, or selecting nothing, returns an empty string, which every caller
// treats as "do nothing".
QString ChooseMapFileDialog(QWidget* parent, bool save, const QString& start) {
    QFileDialog dialog(parent, QString(), start, MapFilter());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("Map"));
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Truncates the clock's tick count to 32 bits; only the variation between runs matters, not the
// value itself.
std::uint32_t FreshEditorSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

// One shared instance, created on first use; by default it runs dialogs modally with `exec`.
// Replacing its members changes how every editor shows dialogs afterwards.
EditorSeams& Seams() {
    static EditorSeams seams{[](QDialog& dialog) { return dialog.exec(); }, ChooseMapFileDialog};
    return seams;
}

// `random_` is declared before `session_`, so it is built first and the session receives a live
// reference to it. The timer has no Qt parent and is owned by the `unique_ptr`, so its timeouts
// end when the editor is destroyed.
MapEditor::MapEditor(CCorvane95Doc& doc, QWidget* parent, Hooks hooks)
    : doc_(doc), parent_(parent), hooks_(std::move(hooks)), random_(FreshEditorSeed()),
      session_(doc, random_), autosave_(std::make_unique<QTimer>()) {
    autosave_->setInterval(60 * 1000);
    QObject::connect(autosave_.get(), &QTimer::timeout, [this] { Autosave(); });
    autosave_->start();
}

MapEditor::~MapEditor() {
    // A window that closes normally leaves nothing to be offered back.
    if (session_.Modified())
        QFile::remove(AutosavePath());
}

QString MapEditor::AutosavePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("Karte-ungesichert.Map"));
}

// Skips the save when the editor is off, the map is unchanged, or a stroke is still open, so
// half-painted strokes are never stored.
void MapEditor::Autosave() {
    if (!session_.editorMode || !session_.Modified() || session_.InStroke())
        return;
    try {
        // Through a scratch name, so a crash in the middle never leaves half a map to offer.
        const QString path = AutosavePath();
        const std::string scratch = QDir::toNativeSeparators(path + QStringLiteral(".neu")).toStdString();
        SaveMapFile(doc_, scratch);
        // The old file is removed first because `QFile::rename` does not overwrite an existing
        // target.
        QFile::remove(path);
        QFile::rename(QString::fromStdString(scratch), path);
    } catch (const std::exception&) {
        // The next minute tries again; the player's own save is what counts.
    }
}

// Choosing Yes returns whatever `SaveMap` returns, so a cancelled or failed save keeps the window
// open. Closing the box without choosing falls into `default` and also keeps it open.
bool MapEditor::MayClose() {
    if (!session_.editorMode || !session_.Modified())
        return true;
    switch (ShowGameBox(parent_, QMessageBox::Question,
                        QStringLiteral("Die Karte wurde geändert. Speichern?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return SaveMap();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool MapEditor::Handles(int command) {
    switch (command) {
    case cmd::kMapEditor:
    case cmd::kMapProperties:
    case cmd::kNewMap:
    case cmd::kLoadMap:
    case cmd::kSaveMap:
    case cmd::kEditorUndo:
    case cmd::kEditorRedo:
        return true;
    default:
        return Find(kBrushes, command) || Find(kTools, command);
    }
}

// An `online` hook that is set and returns true forbids the editor. A `localPlayer` outside the
// player slots (no seat) allows it; otherwise the editor is allowed only while that player has no
// base.
bool MapEditor::Allowed() const {
    if (hooks_.online && hooks_.online())
        return false;
    return doc_.localPlayer >= kPlayerSlots || !doc_.players[doc_.localPlayer].HasBase();
}

void MapEditor::SwitchOffWhereNotAllowed() {
    if (session_.editorMode && !Allowed()) {
        session_.EndStroke();
        SetMode(false);
    }
}

void MapEditor::SetMode(bool on) {
    if (session_.editorMode == on)
        return;
    session_.editorMode = on;
    if (hooks_.modeChanged)
        hooks_.modeChanged(on);
}

// When the editor is off, every command except the switch is disabled. When the editor is on but
// there is no grid, only `kNewMap` is enabled. For example, editor on with no grid gives
// `kSaveMap` false and `kNewMap` true.
bool MapEditor::Enabled(int command) const {
    if (command == cmd::kMapEditor)
        return true;
    if (!session_.editorMode || !doc_.HasGrid())
        return command == cmd::kNewMap && session_.editorMode;
    if (command == cmd::kEditorUndo)
        return session_.CanUndo();
    if (command == cmd::kEditorRedo)
        return session_.CanRedo();
    return true;
}

bool MapEditor::Checked(int command) const {
    if (command == cmd::kMapEditor)
        return session_.editorMode;
    if (const CommandValue* b = Find(kBrushes, command))
        return b->value == session_.brushSize();
    if (const CommandValue* t = Find(kTools, command))
        return t->value == static_cast<int>(session_.paintTool());
    return false;
}

// The editor switch bypasses `Enabled` and checks `Allowed` instead. Any open stroke is ended
// before the mode flips, so no stroke outlives the mode.
void MapEditor::Run(int command) {
    if (command == cmd::kMapEditor) {
        if (!Allowed()) {
            ShowGameBox(parent_, QMessageBox::NoIcon, QString::fromStdString(UiText(ui::kEditorNotAllowed)));
            return;
        }
        session_.EndStroke();
        SetMode(!session_.editorMode);
        return;
    }
    if (!Enabled(command))
        return;
    if (const CommandValue* b = Find(kBrushes, command)) {
        session_.SetBrushSize(b->value);
        return;
    }
    if (const CommandValue* t = Find(kTools, command)) {
        session_.SetPaintTool(static_cast<PaintTool>(t->value));
        return;
    }
    switch (command) {
    case cmd::kNewMap:
        if (NewMap(doc_, session_, parent_) && hooks_.gridReplaced)
            hooks_.gridReplaced();
        break;
    case cmd::kLoadMap:
        LoadMap();
        break;
    case cmd::kSaveMap:
        SaveMap();
        break;
    case cmd::kMapProperties:
        Properties();
        break;
    case cmd::kEditorUndo:
    case cmd::kEditorRedo:
        Undo(command == cmd::kEditorRedo);
        break;
    default:
        break;
    }
}

// Reports the painted area with `follow` false: the cells are already where the user is painting.
void MapEditor::PaintAt(int x, int y) {
    if (!session_.editorMode)
        return;
    const CellArea area = session_.PaintAt(x, y);
    if (hooks_.terrainChanged)
        hooks_.terrainChanged(area, false);
}

void MapEditor::BeginStroke(int x, int y) {
    if (!session_.editorMode)
        return;
    session_.BeginStroke();
    PaintAt(x, y);
}

// Mouse moves outside a stroke paint nothing, so dragging without `BeginStroke` has no effect.
void MapEditor::StrokeTo(int x, int y) {
    if (session_.InStroke())
        PaintAt(x, y);
}

void MapEditor::EndStroke() {
    session_.EndStroke();
}

// `Chosen` stays empty when the chooser is closed with a key, and then the cell is left untouched.
void MapEditor::ChooseTileAt(int x, int y) {
    if (!session_.editorMode)
        return;
    TileChooserDialog chooser(parent_);
    Seams().runDialog(chooser);
    if (!chooser.Chosen())
        return;
    const CellArea area = session_.SetTile(x, y, static_cast<TileCode>(*chooser.Chosen()));
    if (hooks_.terrainChanged)
        hooks_.terrainChanged(area, false);
}

// Uses `follow` true, so the view can bring into sight a change made elsewhere. An empty area
// means there was nothing to undo or redo, and no hook is called.
void MapEditor::Undo(bool redo) {
    const CellArea area = redo ? session_.Redo() : session_.Undo();
    if (!area.Empty() && hooks_.terrainChanged)
        hooks_.terrainChanged(area, true);
}

// Any result other than Accepted or `kNewBattlefieldLoad` counts as a cancel and returns false
// with nothing changed.
bool MapEditor::NewMap(CCorvane95Doc& doc, EditorSession& session, QWidget* parent) {
    NewBattlefieldDialog dialog(NewBattlefieldDialog::Mode::Create, NewBattlefieldDefaults(), parent);
    const int result = Seams().runDialog(dialog);
    if (result == QDialog::Accepted) {
        const MapProperties p = dialog.Result();
        NewMapSettings settings;
        settings.width = p.width;
        settings.height = p.height;
        settings.wrapEastWest = p.wrapEastWest;
        settings.wrapNorthSouth = p.wrapNorthSouth;
        settings.maxPlayers = static_cast<std::uint8_t>(p.maxPlayers);
        settings.description = p.description;
        settings.hints = p.hints;
        session.NewMap(settings, p.name);
        return true;
    }
    if (result != kNewBattlefieldLoad)
        return false;
    // A cancelled file dialog does not abort here; it falls back to "Global.Map" instead.
    QString path = Seams().chooseMapFile(parent, false, QString());
    if (path.isEmpty())
        path = QStringLiteral("Global.Map");
    try {
        LoadMapFile(doc, QDir::toNativeSeparators(path).toStdString());
    } catch (const std::exception& e) {
        ShowGameBox(parent, QMessageBox::Warning, QString::fromUtf8(e.what()));
        return false;
    }
    // Runs only after a successful load, so the session is rebuilt only for a grid that was
    // actually replaced.
    session.GridReplaced();
    return true;
}

// The open dialog starts at the current map's path. If loading throws, the error is shown and the
// session and hooks are never told of a new grid.
void MapEditor::LoadMap() {
    const QString path = Seams().chooseMapFile(parent_, false, QString::fromStdString(doc_.MapPath()));
    if (path.isEmpty())
        return;
    try {
        LoadMapFile(doc_, QDir::toNativeSeparators(path).toStdString());
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    session_.GridReplaced();
    if (hooks_.gridReplaced)
        hooks_.gridReplaced();
}

bool MapEditor::SaveMap() {
    // Offered where the battlefield list finds it: beside the game's own, or in the player's folder when
    // the game directory may not be written.
    const QFileInfo last(QString::fromStdString(doc_.MapPath()));
    // Keeps the current file name but moves it into the folder returned by
    // `BattlefieldStoreDirectory`.
    const QString start = QDir(BattlefieldStoreDirectory(last.absolutePath())).filePath(last.fileName());
    QString path = Seams().chooseMapFile(parent_, true, start);
    if (path.isEmpty())
        return false;
    // The check ignores case: "a.map" is kept as it is, while "a" becomes "a.Map".
    if (!path.endsWith(QStringLiteral(".Map"), Qt::CaseInsensitive))
        path += QStringLiteral(".Map");
    const std::string stored = QDir::toNativeSeparators(path).toStdString();
    try {
        SaveMapFile(doc_, stored);
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
    // Only after a successful write do the map path, the saved mark and the autosave file change.
    // A failed save leaves all three as they were.
    doc_.SetMapPath(stored);
    session_.MarkSaved();
    QFile::remove(AutosavePath());
    return true;
}

// A rejected dialog changes nothing; an accepted one applies every field through the session.
void MapEditor::Properties() {
    NewBattlefieldDialog dialog(NewBattlefieldDialog::Mode::Properties, session_.Properties(), parent_);
    if (Seams().runDialog(dialog) != QDialog::Accepted)
        return;
    session_.ApplyProperties(dialog.Result());
    if (hooks_.gridReplaced)
        hooks_.gridReplaced(); // the wrap flags change how the view scrolls
}

void MapEditor::ShowError(const std::exception& e) const {
    ShowGameBox(parent_, QMessageBox::Warning, QString::fromUtf8(e.what()));
}

} // namespace corvane
