// The lobby's exchanges with the server, without any window: loading the game lists, a game's details,
// joining, creating a game, the battlefield list and its download. The lobby dialog shows what these
// return; a reply that is not the expected keyword comes back as the server's text to show.
#pragma once

#include "client/net/client_socket.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A row of the all-games list: name (with " (Pwd!)" when private), players, battlefield, turns, type.
struct GameListRow {
    std::string name, players, battlefield, turns, type;
};
// A row of the own-games list: name, last turn, next turn, status (its first letter picks the icon).
struct MyGameRow {
    std::string name, lastTurn, nextTurn, status;
};
// The icon of an own game: "A" 3, "C" 4, "G" 2, "L" 1, anything else 0.
int MyGameIcon(const std::string& status);

struct GameLists {
    std::string serverTime;
    std::string title; // the answer to "GETRANK": the lobby's window title
    std::vector<MyGameRow> myGames;
    int count = 0;
    std::vector<GameListRow> games;
};
// kind: "GAMELST", "JOINLST" or "JOINPWDLST". Runs the integrity exchange, then asks for the time, the
// title, the own games and the list in one go, as the lobby does. progress(rows, count) every 20 rows.
GameLists LoadGameLists(CClientSocket& socket, const IntegrityKey& key, const std::string& kind,
                        const std::function<void(int, int)>& progress = {});

struct DetailPlayer {
    std::string name;
    int icon = 0;
    std::string alliance, lastPlayed;
};
struct GameDetails {
    std::string name, players, battlefield, turns, type, minimum, alliance, lastTurn; // the eight lines
    std::vector<DetailPlayer> playerList;
    std::string special; // the special settings, lines joined by CR LF as the dialog shows them
    // The battlefield's name as the download and the preview take it: the text before "[".
    std::string BattlefieldName() const;
};
// nullopt and the server's text in error when the answer is not "OK".
std::optional<GameDetails> FetchGameDetails(CClientSocket& socket, const std::string& name,
                                            std::string& error);

// "JOINGAME": empty on success, else the server's text.
std::string JoinGame(CClientSocket& socket, const IntegrityKey& key, const std::string& name,
                     const std::string& password);

// What the new-game sheet collects, with its defaults.
struct NewInternetGame {
    std::string name, battlefield;
    int maxPlayers = 6, minPlayers = 2;
    int type = 1; // 0 classic, 1 quick
    std::string password = "Keine";
    int quickHours = 18, classicHours = 24;
    int style = 0;
    bool factoriesOff = false;
    int whoMayJoin = 0;
    bool noWeekendTurns = false, noTechTransfer = false, noPeace = false, noTreasures = false,
         weekendsOnly = false, noDoubleTurn = false;
    int lastGround = 29, lastNavy = 35, lastAir = 43;
};
// The "NEWGAME" line: "Keine" or an empty password is sent as "None", any other adds " (Pwd!)" to the name.
std::string NewGameRequest(const NewInternetGame& game);
// Empty on success, else the server's text.
std::string CreateGame(CClientSocket& socket, const NewInternetGame& game);

struct Battlefield {
    std::string name, size, description;
};
std::vector<Battlefield> ListBattlefields(CClientSocket& socket);
// "GETMAP": the file's bytes; nullopt and the server's text in error when the answer is not "OK".
// progress(bytes so far, count) every 256 bytes.
std::optional<std::vector<std::uint8_t>>
DownloadBattlefield(CClientSocket& socket, const std::string& name, std::string& error,
                    const std::function<void(int, int)>& progress = {});

// "GETCFG": the server's information as one message (no "OK" before it): sender, date and subject lines,
// body lines up to "[END]", then the line that tells whether another follows (passed over: there is one).
struct ServerMessage {
    std::string sender, date, subject;
    std::vector<std::string> body;
};
ServerMessage FetchServerInfo(CClientSocket& socket);

// The addresses of "Servers.Txt": one a line, lines starting with "#" or of 5 characters or fewer skipped,
// lines cut at 256 characters. Nothing when the file is missing.
std::vector<std::string> ReadServersFile(const std::string& path);

} // namespace corvane
