// The main frame's "&Neu": a local training game set up in the new-game dialogs and opened in a child
// frame, its first turn posted for when the window is up.
#include "command_ids.h"
#include "game/model/string_table.h"
#include "main_frame.h"

#include "child_frame.h"
#include "editor/map_editor.h"

#include "ui_strings.h"

#include "dialogs/battlefield_list.h"
#include "dialogs/new_game_dialog.h"

#include "game/formats/map_file.h"
#include "game/play/local_game.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace corvane {

bool CMainFrame::NewLocalGame() {
    std::unique_ptr<CCorvane95Doc> doc = MakeDocument();
    // The suggested names and the city-name counter are drawn anew for every game; its fortunes of war
    // come from the game window's own play session.
    SeededRandom random(NextGameSeed());
    SystemClock clock;
    const SetupSources sources{random, clock};
    PrepareLocalGame(*doc, sources);
    const int choice = RunNewGameDialog(this, *doc, sources);
    if (choice == kNewGameMapEditor)
        return NewEditorDocument(std::move(doc), clock.Now());
    if (choice != kNewGameStart)
        return false;
    const QString directory = QDir::currentPath();
    const std::optional<QString> chosen = RunBattlefieldList(this, directory);
    try {
        StartLocalGame(*doc, sources,
                       chosen ? QDir::toNativeSeparators(*chosen).toStdString() : std::string(),
                       QDir::toNativeSeparators(directory).toStdString());
    } catch (const std::exception& e) {
        ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(e.what()));
        return false;
    }
    ShowGame(std::move(doc), QString());
    // The first end of turn hands the game to the first player once the window stands.
    QTimer::singleShot(0, this, [this] { RunCommand(cmd::kEndTurn); });
    SetStatusText(QString::fromStdString(UiText(str::kHaveFun)));
    return true;
}

// "&Karteneditor": a battlefield of the new battlefield dialog, painted by player 0 "MapEditor".
bool CMainFrame::NewEditorDocument(std::unique_ptr<CCorvane95Doc> doc, std::uint32_t now) {
    doc->players[0].Reset("MapEditor", now);
    SeededRandom random(NextGameSeed());
    EditorSession session(*doc, random);
    if (!MapEditor::NewMap(*doc, session, this))
        return false;
    doc->localPlayer = 0;
    CChildFrame* child = ShowGame(std::move(doc), QString());
    child->Editor().Activate();
    SetStatusText(QString::fromStdString(UiText(str::kHaveFun)));
    UpdateCommands();
    return true;
}

bool CMainFrame::OfferEditorAutosave() {
    const QString path = MapEditor::AutosavePath();
    if (!QFileInfo::exists(path))
        return false;
    if (ShowGameBox(this, QMessageBox::Question,
                    QStringLiteral("Der Karten Editor hat eine ungespeicherte Karte hinterlassen.\n"
                                   "Wiederherstellen?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        QFile::remove(path);
        return false;
    }
    std::unique_ptr<CCorvane95Doc> doc = MakeDocument();
    try {
        LoadMapFile(*doc, QDir::toNativeSeparators(path).toStdString());
    } catch (const std::exception& e) {
        ShowGameBox(this, QMessageBox::Warning, QString::fromUtf8(e.what()));
        QFile::remove(path);
        return false;
    }
    doc->SetMapPath(""); // saved under a name the player chooses
    SystemClock clock;
    doc->players[0].Reset("MapEditor", clock.Now());
    doc->localPlayer = 0;
    CChildFrame* child = ShowGame(std::move(doc), QString());
    child->Editor().Activate();
    child->Editor().Session().MarkModified();
    UpdateCommands();
    return true;
}

} // namespace corvane
