// The lobby "Corvanet Games": the games on the server and the player's own, joining, creating, details,
// battlefield download, and opening one of his games.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class OnlineConnection;
struct GameLists;

// Opens an own game by its name as listed (Windows-1252); true when the game window stands.
using OpenOnlineGameFn = std::function<bool(const std::string& name)>;

// Command 32788. Accepted when a game was opened; rejected on "Schließen" and after a lost connection.
int RunLobby(QWidget* parent, OnlineConnection& connection, const OpenOnlineGameFn& openGame);

// Where the lists are asked for: every game, the open games one may join, or the private ones.
inline constexpr const char* kAllGames = "GAMELST";
inline constexpr const char* kJoinableGames = "JOINLST";
inline constexpr const char* kPrivateGames = "JOINPWDLST";

class LobbyDialog : public QDialog {
    Q_OBJECT
public:
    LobbyDialog(OnlineConnection& connection, OpenOnlineGameFn openGame, QWidget* parent = nullptr);

    // The first load as the lobby opens, with its status texts; false when the connection broke.
    bool Open();
    // Both lists anew; a broken connection closes the lobby (false).
    bool Load(const std::string& kind);
    // Shows what a load brought: the title, the header fields and both lists in the server's order.
    void Fill(const GameLists& lists);
    // What the buttons do.
    void Join();
    void Play();
    void Details();
    void Create();
    void ShowServerInfo();
    void Help();

    QTreeWidget* AllGames() const { return all_; }
    QTreeWidget* MyGames() const { return mine_; }
    // The listed name of a row (Windows-1252, at most 64 characters).
    static std::string RowName(const QTreeWidgetItem& row);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void JoinGame(const std::string& name);
    void ConnectionBroke();
    void Status(const QString& text);

    OnlineConnection& connection_;
    OpenOnlineGameFn openGame_;
    QTreeWidget* all_;
    QTreeWidget* mine_;
    QLineEdit* time_;
    QLineEdit* host_;
    QLineEdit* count_;
};

} // namespace corvane
