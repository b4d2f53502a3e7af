// The lobby "Corvanet Games": the games on the server and the player's own, joining, creating, details,
// battlefield download, and opening one of his games.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

namespace corvane {

class OnlineConnection;

// Opens an own game by its name as listed (Windows-1252); true when the game window stands.
using OpenOnlineGameFn = std::function<bool(const std::string& name)>;

// Command 32788. Accepted when a game was opened; rejected on "Schließen" and after a lost connection.
int RunLobby(QWidget* parent, OnlineConnection& connection, const OpenOnlineGameFn& openGame);

} // namespace corvane
