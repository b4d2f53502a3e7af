// Fetching an online game from the server: "GETGAME" with the game read straight from the connection,
// the "RESUMED" answer of a game another connection left open, and the resume after a lost connection.
#pragma once

#include "client/net/client_socket.h"
#include "game/model/corvane95_doc.h"

#include <memory>
#include <string>

namespace corvane {

struct FetchedGame {
    std::unique_ptr<CCorvane95Doc> doc; // null when the server refused
    std::string error;                  // the server's text then (Windows-1252)
};

// "GETGAME name". When the lobby asks (handleResumed), a "RESUMED" answer means the server still holds
// an open copy: "SAVEGAME" closes it and the game is asked for once more. The command-line start shows
// any answer but "OK". The connection stays in state 2; the turn start moves it on.
FetchedGame FetchOnlineGame(CClientSocket& socket, const std::string& name, bool handleResumed);

// After a reconnect: the integrity exchange, "GETGAME [Resuming...]"; empty when "RESUMED" came (the
// connection is then in a game again), else the server's text.
std::string ResumeOnlineGame(CClientSocket& socket, const IntegrityKey& key);

} // namespace corvane
