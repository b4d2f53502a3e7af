// The game details "Spiel Details": the game's settings with their tooltips, its players, its special
// settings and a picture of its battlefield, which can be fetched from the server here.
#pragma once

#include "client/net/lobby_exchanges.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace corvane {

class BattlefieldPreviewPane;
class OnlineConnection;

// The tooltip of the type field: classic, double or quick with its longest wait (the text after the
// first 'k' of the type).
QString GameTypeTip(const std::string& type);

class GameDetailsDialog : public QDialog {
    Q_OBJECT
public:
    // joining: the dialog offers "Mitmachen (j)", which closes it with Accepted.
    GameDetailsDialog(const GameDetails& details, bool joining, OnlineConnection& connection,
                      const QString& gameDirectory, QWidget* parent = nullptr);
    // The connection broke during the battlefield download.
    bool Lost() const { return lost_; }
    // The battlefield picture shown (empty while there is no local file).
    QImage Preview() const;

private:
    void ShowPreview();
    void LoadBattlefield();

    GameDetails details_;
    OnlineConnection& connection_;
    QString directory_;
    BattlefieldPreviewPane* preview_;
    bool lost_ = false;
};

enum class DetailsOutcome { Closed, Join, Lost };
// "GAMEDET": a refusal is shown and gives Closed. joining as for the dialog.
DetailsOutcome RunGameDetails(QWidget* parent, OnlineConnection& connection, const std::string& name,
                              bool joining);

// Command 32837 in a game: the open game's details, without the join button.
void ShowGameDetails(QWidget* parent, OnlineConnection& connection, const std::string& name);

} // namespace corvane
