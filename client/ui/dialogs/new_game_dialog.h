// The local new-game dialog "Neues Spiel - Lokal" with its player list, and the add-player dialog
// "Neuer Spieler". Both edit the player slots of a fresh document through the local-game rules.
#pragma once

#include "game/ai/ai_level.h"

#include "dialog_support.h"

#include "game/play/local_game.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace corvane {

inline constexpr int kNewGameStart = 1;        // "&Start"
inline constexpr int kNewGameCancel = 2;       // "Abbrechen" (and closing the window)
inline constexpr int kNewGameMapEditor = 1100; // "&Karteneditor"

// Pixels of a dialog's size given in dialog units of its font (a quarter of the average character
// width across, an eighth of the line height down).
QSize DialogUnitSize(const QWidget& dialog, int widthUnits, int heightUnits);

// "Neuer Spieler": the name of one slot (at most 15 characters) and the kind of player: "Mensch", or a
// computer player of a level.
class AddPlayerDialog : public QDialog {
    Q_OBJECT
public:
    AddPlayerDialog(const QString& name, QWidget* parent = nullptr);
    QString Name() const;
    // The computer player's level; none for a person.
    std::optional<AiLevel> Level() const;

private:
    QLineEdit* name_;
    QComboBox* kind_;
};

// "Neues Spiel - Lokal" on a document that PrepareLocalGame made fresh. `alias` (UTF-8) and the names
// of `namesFile` are what the first "&Neuer Spieler" suggests.
class NewGameDialog : public QDialog {
    Q_OBJECT
public:
    NewGameDialog(CCorvane95Doc& doc, SetupSources sources, std::string alias, std::string namesFile,
                  QWidget* parent = nullptr);
    void reject() override;

private:
    void AddPlayer();
    void RemovePlayers();
    void UpdateButtons();
    void AppendRow(int slot);

    CCorvane95Doc& doc_;
    SetupSources sources_;
    std::string alias_;
    std::string namesFile_;
    QTreeWidget* players_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* start_;
    QPushButton* mapEditor_;
};

// Runs the dialog with the stored alias and "PlayerNames.txt"; returns kNewGameStart, kNewGameCancel
// or kNewGameMapEditor.
int RunNewGameDialog(QWidget* parent, CCorvane95Doc& doc, SetupSources sources);

} // namespace corvane
