// The map editor in a game window: the "Karten Editor" menu's commands with their states, painting
// from the map view in strokes, the tile chooser, new maps, loading, saving and the map's properties.
// The terrain work itself is the EditorSession's, shared with `cvtool map paint`.
#pragma once

#include "game/editor/editor_session.h"
#include "game/model/corvane95_doc.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QTimer;
class QWidget;

namespace corvane {

// How the editor runs its dialogs and asks for file names; tests answer them without a modal loop.
struct EditorSeams {
    std::function<int(QDialog&)> runDialog;
    // save: the save dialog (asks before overwriting), else the open dialog (the file must exist).
    // Returns the chosen path, empty when cancelled.
    std::function<QString(QWidget* parent, bool save, const QString& start)> chooseMapFile;
};
EditorSeams& Seams();

class MapEditor {
public:
    struct Hooks {
        std::function<bool()> online;
        // Cells changed: the map view redraws them and the radar takes their colours; `follow` brings
        // them into view (undo and redo of a stroke painted elsewhere).
        std::function<void(const CellArea& area, bool follow)> terrainChanged;
        // The whole grid was replaced, perhaps in another size.
        std::function<void()> gridReplaced;
        std::function<void(const QString& text)> status;
        // The editor was switched on or off.
        std::function<void(bool on)> modeChanged;
    };

    MapEditor(CCorvane95Doc& doc, QWidget* parent, Hooks hooks);
    ~MapEditor();

    // Where unsaved editor work is kept every minute, so a crash loses at most a minute of painting.
    // It goes when the map is saved or its window closes normally; one left behind is offered back at
    // the next start.
    static QString AutosavePath();
    void Autosave();
    // The map painted since it was last stored: the closing window asks first (Ja saves it, Nein drops
    // it, Abbrechen keeps the window). True when the window may close.
    bool MayClose();

    static bool Handles(int command);
    bool Enabled(int command) const;
    // The editor switch's check mark, the dot of the brush and tool in force.
    bool Checked(int command) const;
    void Run(int command);

    bool Active() const { return session_.editorMode; }
    // Where the editor may be on: never in an online game, nor once the current player has a base.
    bool Allowed() const;
    // The menu's update: the editor switches itself off where it is no longer allowed.
    void SwitchOffWhereNotAllowed();
    void Activate() { SetMode(true); }

    // The map view's input in editor mode, at a map cell.
    void PaintAt(int x, int y); // Enter: one stroke
    void BeginStroke(int x, int y);
    void StrokeTo(int x, int y);
    void EndStroke();
    void ChooseTileAt(int x, int y);

    // "Neue Karte": the new battlefield dialog, then a new grid or a loaded map file; false when
    // cancelled (nothing changed).
    static bool NewMap(CCorvane95Doc& doc, EditorSession& session, QWidget* parent);

    EditorSession& Session() { return session_; }

private:
    void SetMode(bool on);
    void LoadMap();
    bool SaveMap();
    void Properties();
    void Undo(bool redo);
    // Shows a file's error and keeps the map as it was.
    void ShowError(const std::exception& e) const;

    CCorvane95Doc& doc_;
    QWidget* parent_;
    Hooks hooks_;
    SeededRandom random_;
    EditorSession session_;
    std::unique_ptr<QTimer> autosave_;
};

} // namespace corvane
