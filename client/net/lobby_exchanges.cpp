/*
 * Carries out the lobby's request and reply exchanges over a CClientSocket. Each function sends
 * its command lines, then reads the reply lines in the fixed order the server sends them.
 * Comma-separated rows are split by Fields, and lists are collected by UntilEnd up to an "[END]"
 * line. One line skipped or read twice shifts every later field, so the reads must match the
 * replies exactly. A reply other than the expected keyword goes back to the caller as text, while
 * socket failures arrive as ConnectionLost.
 */
#include "client/net/lobby_exchanges.h"

#include <fstream>

namespace corvane {

namespace {

// Splits at no more than count - 1 commas, so the last field keeps any further commas, and pads
// with empty strings. For example, "a,b,c,d,e" with 4 gives a, b, c and "d,e", and "a,b" with 4
// gives a, b, "" and "".
std::vector<std::string> Fields(const std::string& line, std::size_t count) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < count) {
        const auto comma = line.find(',', start);
        if (comma == std::string::npos)
            break;
        out.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    out.push_back(line.substr(std::min(start, line.size())));
    out.resize(count);
    return out;
}

// The "[END]" line is consumed but not returned; there is no limit on how many lines come before
// it.
std::vector<std::string> UntilEnd(CClientSocket& socket) {
    std::vector<std::string> lines;
    for (std::string l = socket.ReadLine(); l != "[END]"; l = socket.ReadLine())
        lines.push_back(l);
    return lines;
}

} // namespace

int MyGameIcon(const std::string& status) {
    // An empty status is treated as a space, so it falls to icon 0 instead of indexing past the
    // end.
    switch (status.empty() ? ' ' : status[0]) {
    case 'A':
        return 3;
    case 'C':
        return 4;
    case 'G':
        return 2;
    case 'L':
        return 1;
    default:
        return 0;
    }
}

GameLists LoadGameLists(CClientSocket& socket, const IntegrityKey& key, const std::string& kind,
                        const std::function<void(int, int)>& progress) {
    socket.IntegrityExchange(key);
    // The time and the title are asked for in one request line, split by a bare LF.
    socket.SendLine("GETTIME\nGETRANK");
    // All requests go out before anything is read; the replies then arrive in request order: time,
    // title, own games, count and list.
    socket.SendLine("MYGAMELST");
    socket.SendLine(kind);
    GameLists lists;
    lists.serverTime = socket.ReadLine();
    lists.title = socket.ReadLine();
    for (const std::string& l : UntilEnd(socket)) {
        const auto f = Fields(l, 4);
        lists.myGames.push_back({f[0], f[1], f[2], f[3]});
    }
    // atoi gives 0 for anything that is not a number; the count only feeds progress and does not
    // bound the loop.
    lists.count = std::atoi(socket.ReadLine().c_str());
    for (std::string l = socket.ReadLine(); l != "[END]"; l = socket.ReadLine()) {
        const auto f = Fields(l, 5);
        lists.games.push_back({f[0], f[1], f[2], f[3], f[4]});
        // Reports at 20, 40 and so on, so with 45 rows progress is called at 20 and 40 only.
        if (progress && lists.games.size() % 20 == 0)
            progress(static_cast<int>(lists.games.size()), lists.count);
    }
    return lists;
}

std::string GameDetails::BattlefieldName() const {
    // "Island[2]" gives "Island"; without "[" find returns npos and the whole text is kept.
    return battlefield.substr(0, battlefield.find('['));
}

std::optional<GameDetails> FetchGameDetails(CClientSocket& socket, const std::string& name,
                                            std::string& error) {
    socket.SendLine("GAMEDET " + name);
    const std::string reply = socket.ReadLine();
    if (reply != "OK") {
        error = reply;
        return std::nullopt;
    }
    GameDetails d;
    for (std::string* field :
         {&d.name, &d.players, &d.battlefield, &d.turns, &d.type, &d.minimum, &d.alliance, &d.lastTurn})
        *field = socket.ReadLine();
    for (const std::string& l : UntilEnd(socket)) {
        const auto f = Fields(l, 4);
        // The second field becomes the icon number; text that is not a number gives 0.
        d.playerList.push_back({f[0], std::atoi(f[1].c_str()), f[2], f[3]});
    }
    const auto special = UntilEnd(socket);
    for (const std::string& l : special)
        d.special += l + "\r\n";
    // One line stands below an empty one, as "Kein Kommentar" does when there is nothing.
    if (special.size() == 1)
        d.special = "\r\n" + d.special;
    // With one line "X" the result is CR LF, "X", CR LF; two lines "X" and "Y" stay as "X" CR LF
    // "Y" CR LF.
    if (special.empty())
        d.special = "\r\nKein Kommentar";
    return d;
}

std::string JoinGame(CClientSocket& socket, const IntegrityKey& key, const std::string& name,
                     const std::string& password) {
    socket.IntegrityExchange(key);
    socket.SendLine("JOINGAME " + name + "," + password);
    const std::string reply = socket.ReadLine();
    // Success is the empty string, so callers only test whether the text is empty.
    return reply == "OK" ? std::string() : reply;
}

std::string NewGameRequest(const NewInternetGame& g) {
    std::string name = g.name, password = g.password;
    if (password.empty() || password == "Keine")
        password = "None";
    else
        name += " (Pwd!)";
    // Type 1 uses the quick hours; 0 and any other value use the classic hours.
    const int hours = g.type == 1 ? g.quickHours : g.classicHours;
    std::string line = "NEWGAME " + name + "," + g.battlefield;
    for (const int n : {g.maxPlayers, g.minPlayers, g.type})
        line += "," + std::to_string(n);
    line += "," + password;
    // With the defaults, name "A" and battlefield "B", the line reads "NEWGAME
    // A,B,6,2,1,None,18,0,0,0,0,0,0,0,0,0,29,35,43". Each bool is sent as 0 or 1.
    for (const int n : {hours, g.style, int{g.factoriesOff}, g.whoMayJoin, int{g.noWeekendTurns},
                        int{g.noTechTransfer}, int{g.noPeace}, int{g.noTreasures}, int{g.weekendsOnly},
                        int{g.noDoubleTurn}, g.lastGround, g.lastNavy, g.lastAir})
        line += "," + std::to_string(n);
    return line;
}

std::string CreateGame(CClientSocket& socket, const NewInternetGame& game) {
    socket.SendLine(NewGameRequest(game));
    const std::string reply = socket.ReadLine();
    return reply == "OK" ? std::string() : reply;
}

std::vector<Battlefield> ListBattlefields(CClientSocket& socket) {
    socket.SendLine("MAPLST");
    std::vector<Battlefield> maps;
    for (const std::string& l : UntilEnd(socket)) {
        const auto f = Fields(l, 3);
        maps.push_back({f[0], f[1], f[2]});
    }
    return maps;
}

std::optional<std::vector<std::uint8_t>> DownloadBattlefield(CClientSocket& socket, const std::string& name,
                                                             std::string& error,
                                                             const std::function<void(int, int)>& progress) {
    socket.SendLine("GETMAP " + name);
    const std::string reply = socket.ReadLine();
    if (reply != "OK") {
        error = reply;
        return std::nullopt;
    }
    // A count that is missing or negative makes the loop run zero times and returns an empty file;
    // reserve clamps it to 0.
    const int count = std::atoi(socket.ReadLine().c_str());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // ReadByte takes bytes left in the read buffer after the count line first, so line and
        // byte reads must not be mixed in another order.
        bytes.push_back(socket.ReadByte());
        if (progress && (i + 1) % 256 == 0)
            progress(i + 1, count);
    }
    return bytes;
}

ServerMessage FetchServerInfo(CClientSocket& socket) {
    socket.SendLine("GETCFG");
    ServerMessage m;
    m.sender = socket.ReadLine();
    m.date = socket.ReadLine();
    m.subject = socket.ReadLine();
    m.body = UntilEnd(socket);
    // The message ends at "[END]" and is followed by one more line, which is read here and
    // dropped.
    socket.ReadLine(); // "NONE": the information is a single message
    return m;
}

std::vector<std::string> ReadServersFile(const std::string& path) {
    // A file that cannot be opened leaves the stream failed, so the loop never runs and the list
    // is empty.
    std::ifstream in(path);
    std::vector<std::string> servers;
    std::string line;
    while (std::getline(in, line)) {
        // Removes the CR of a CR LF line end, so Windows-style files give the same addresses.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The cut comes before the length test, so a line is judged on its first 256 characters.
        line = line.substr(0, 256);
        if (line.size() <= 5 || line.front() == '#')
            continue;
        servers.push_back(line);
    }
    return servers;
}

} // namespace corvane
