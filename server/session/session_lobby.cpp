// The lobby's requests: the game lists, details, joining, creating a game, the server's information
// and the battlefields.
#include "server/accounts/password_hash.h"
#include "server/game/request_refused.h"
#include "server/game/turn_schedule.h"
#include "server/lobby/lobby_lines.h"
#include "server/server_log.h"
#include "server/session/session.h"
#include "server/session/session_text.h"

#include <sodium.h>

#include <unordered_set>

namespace corvane::server {

namespace {

// A game that is over or full takes nobody; a game may be joined until its fourth turn.
constexpr int kLastTurnToJoin = 3;

// With kLastTurnToJoin at 3, a game with 3 of 4 players at turn 3 still takes someone. The same
// game at turn 4, or any game with 4 of 4 players, does not.
bool Joinable(const GameRow& g) {
    return !g.finished && g.players < g.maxPlayers && g.turnNumber <= kLastTurnToJoin;
}

// Uses the same lookup as GetGame: the name is converted from the wire's code page and trimmed of
// spaces. The refusal text shows the untrimmed name.
GameRow GameNamed(Storage& storage, std::string_view name) {
    auto game = storage.FindGame(Trimmed(Cp1252ToUtf8(name)));
    if (!game)
        throw RequestRefused("Das Spiel " + Cp1252ToUtf8(name) + " gibt es auf diesem Server nicht.");
    return *game;
}

// Draws four random bytes from libsodium's generator.
std::uint32_t FreshGameSeed() {
    std::uint32_t seed = 0;
    randombytes_buf(&seed, sizeof seed);
    return seed;
}

} // namespace

// The kind selects the rows. "JOINLST" keeps joinable games without a password that the caller is
// not in, "JOINPWDLST" keeps the same games but only those with a password, and any other kind
// lists every unfinished game. The reply is the count line, then the rows, then "[END]".
void Session::GameList(std::string_view kind, std::string& out) {
    std::unordered_set<std::int64_t> mine;
    // The account's game ids go into a set, so each listed game needs a single lookup.
    for (const Member& m : core_.storage.MembershipsOf(account_->id))
        mine.insert(m.gameId);
    std::vector<std::string> lines;
    for (const GameRow& g : core_.storage.ListGames()) {
        // Finished games are skipped for every kind.
        if (g.finished)
            continue;
        const bool joinable = Joinable(g) && !mine.contains(g.id);
        if ((kind == "JOINLST" && (!joinable || !g.passwordHash.empty())) ||
            (kind == "JOINPWDLST" && (!joinable || g.passwordHash.empty())))
            continue;
        lines.push_back(GameListLine(g, DecodeOptions(g.options)));
    }
    Reply(out, std::to_string(lines.size()));
    for (const auto& l : lines)
        Reply(out, l);
    Reply(out, "[END]");
}

// Sends one line per membership, finished games included. Memberships whose game row is missing
// are skipped. A turnStarted of 0 shows "-", and a nextDue of 0 shows "wartet".
void Session::MyGames(std::string& out) {
    const std::int64_t now = core_.Now();
    for (const Member& m : core_.storage.MembershipsOf(account_->id)) {
        const auto g = core_.storage.GameById(m.gameId);
        if (!g)
            continue;
        std::string last = g->turnStarted ? "vor " + DurationText(now - g->turnStarted) : "-";
        std::string next = g->nextDue ? "in " + DurationText(g->nextDue - now) : "wartet";
        // The first letter chooses the row's icon in the client.
        std::string status;
        // The order of the tests matters: a finished game reads "Chronik" even if it still has a
        // due time, and only a scheduled running game asks the game whether this slot has ended
        // its turn.
        if (g->finished)
            status = "Chronik: vorbei";
        else if (g->nextDue == 0)
            status = "Lobby: wartet auf Spieler";
        else if (core_.games.Game(g->id).HasEndedTurn(m.slot))
            status = "Gezogen";
        else
            status = "Am Zug";
        Reply(out, Field(g->name) + "," + last + "," + next + "," + status);
    }
    Reply(out, "[END]");
}

void Session::GameDetails(std::string_view name, std::string& out) {
    const GameRow g = GameNamed(core_.storage, name);
    const NewGameOptions options = DecodeOptions(g.options);
    const AuthoritativeGame& game = core_.games.Game(g.id);
    std::vector<DetailPlayer> players;
    for (const Member& m : core_.storage.Members(g.id)) {
        const PlayerRecord& p = game.Doc().PlayerAt(m.slot);
        // Icon 2 marks a dead player, 1 a player who has ended the turn, and 0 anyone else. Death
        // is tested first, so a dead player who ended the turn still gets 2.
        const int icon = p.IsDead() ? 2 : game.HasEndedTurn(m.slot) ? 1 : 0;
        players.push_back({m.alias, icon, m.lastPlayed});
    }
    Reply(out, "OK");
    const auto specials = SpecialSettingLines(options, game.Doc().unitNames);
    for (const std::string& line :
         DetailLines(g, options, game.Doc().width, game.Doc().height, players, specials, core_.Now()))
        Reply(out, line);
}

// The checks run in order: already a member, finished, full, too late, and then the password.
// Checking the password suspends this coroutine while the hash is verified, so afterwards the game
// is read again and the full check is repeated.
asio::awaitable<void> Session::JoinGame(std::string_view args, std::string& out) {
    // "JOINGAME name,password": game names hold no commas, passwords may.
    const auto comma = args.find(',');
    const std::string_view name = args.substr(0, comma);
    // Only the first comma splits the arguments: "Alpha,a,b" gives the name "Alpha" and the
    // password "a,b". With no comma the password is empty.
    const std::string password(comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1));
    GameRow g = GameNamed(core_.storage, name);
    for (const Member& m : core_.storage.MembershipsOf(account_->id))
        if (m.gameId == g.id)
            throw RequestRefused("Sie spielen in " + g.name + " schon mit.");
    if (g.finished)
        throw RequestRefused("Das Spiel " + g.name + " ist schon vorbei.");
    if (g.players >= g.maxPlayers)
        throw RequestRefused("Das Spiel " + g.name + " hat schon alle Spieler.");
    if (g.turnNumber > kLastTurnToJoin)
        throw RequestRefused("Das Spiel " + g.name + " läuft schon zu lange, um noch einzusteigen.");
    if (!g.passwordHash.empty()) {
        const std::string hash = g.passwordHash;
        // The hash and the password are captured by value, so the lambda carries its own copies
        // into the coroutine frame on the hashing threads.
        auto checking = OnHashThreads(core_, [hash, password] { return VerifyPassword(hash, password); });
        const bool good = co_await std::move(checking);
        if (!good) {
            Log("join-wrong-password", "game=" + LogValue(g.name));
            throw RequestRefused("Das Paßwort für " + g.name + " ist falsch.");
        }
        g = GameNamed(core_.storage, name); // the game may have changed meanwhile
        if (g.players >= g.maxPlayers)
            throw RequestRefused("Das Spiel " + g.name + " hat schon alle Spieler.");
    }
    const NewGameOptions options = DecodeOptions(g.options);
    const std::int64_t now = core_.Now();
    // Join returns a negative slot when no place is left. In that case the throw inside the
    // transaction stops it before the member row and the player count are written.
    core_.games.Transaction(g.id, [&] {
        const int slot = core_.games.Join(g.id, Utf8ToCp1252(account_->alias), now);
        if (slot < 0)
            throw RequestRefused("Das Spiel " + g.name + " hat schon alle Spieler.");
        core_.storage.AddMember({g.id, account_->id, account_->alias, slot, now, 0});
        g.players += 1;
        // The incremented player count is on the local copy, which goes to UpdateSchedule first
        // and is then written by UpdateGame.
        core_.UpdateSchedule(g, options);
        core_.storage.UpdateGame(g);
    });
    Log("joined", "game=" + LogValue(g.name));
    Reply(out, "OK");
}

// The steps run in order: parse the request, resolve the battlefield, check the name, apply the
// per-account limit, optionally hash the password on the hashing threads, build the game, and then
// store the row with the creator's membership.
asio::awaitable<void> Session::NewGame(std::string_view args, std::string& out) {
    NewGameOptions options = ParseNewGameRequest(args);
    const Battlefield* map = core_.battlefields.Find(options.battlefield);
    if (!map)
        throw RequestRefused("Das Schlachtfeld " + Cp1252ToUtf8(options.battlefield) +
                             " gibt es auf diesem Server nicht. Laden Sie die Liste der Schlachtfelder neu.");
    // The stored battlefield name is the one the server knows, not the spelling the client sent.
    options.battlefield = map->name;
    const std::string name = Trimmed(Cp1252ToUtf8(options.name));
    if (core_.storage.FindGame(name))
        throw RequestRefused("Ein Spiel namens " + name +
                             " gibt es schon. Bitte wählen Sie einen anderen Namen.");
    int created = 0;
    // The bool adds 0 or 1 for each game. With maxGamesPerAccount at 2 and two unfinished games
    // created by this account, created reaches 2 and the request is refused.
    for (const GameRow& g : core_.storage.ListGames())
        created += g.creator == account_->id && !g.finished;
    if (created >= core_.settings.maxGamesPerAccount)
        throw RequestRefused("Sie haben schon " + std::to_string(created) +
                             " laufende Spiele erstellt. Beenden Sie erst eines davon.");
    std::string passwordHash;
    // "None" means no password, so no hash is made and the stored hash stays empty.
    if (options.password != "None") {
        const std::string password = options.password;
        const PasswordCost cost = core_.settings.passwordCost;
        auto hashing = OnHashThreads(core_, [password, cost] { return HashPassword(password, cost); });
        passwordHash = co_await std::move(hashing);
    }
    options.password = "None"; // the clear password goes no further than the hash
    const std::int64_t now = core_.Now();
    auto game = AuthoritativeGame::Create(options, map->path, core_.settings.gameDir,
                                          static_cast<std::uint32_t>(now), FreshGameSeed());
    GameRow row;
    row.name = name;
    row.battlefield = map->name;
    row.options = EncodeOptions(options);
    row.passwordHash = passwordHash;
    row.creator = account_->id;
    row.created = now;
    row.maxPlayers = options.Capacity();
    // A failed creation leaves no copy behind under an id the next game may be given.
    core_.games.Transaction(row.id, [&] {
        // The name is checked again here because the hashing co_await let other requests run in
        // the meantime.
        if (core_.storage.FindGame(name))
            throw RequestRefused("Ein Spiel namens " + name + " gibt es schon.");
        // CreateGame assigns the id. The member row and the update that follows need this id.
        row.id = core_.storage.CreateGame(row, game->Snapshot());
        // The creator plays in his own game.
        const int slot = core_.games.Join(row.id, Utf8ToCp1252(account_->alias), now);
        core_.storage.AddMember({row.id, account_->id, account_->alias, slot, now, 0});
        row.players = 1;
        core_.UpdateSchedule(row, options);
        core_.storage.UpdateGame(row);
    });
    Log("game-created", "game=" + LogValue(name) + " battlefield=" + LogValue(map->name));
    Reply(out, "OK");
}

void Session::ServerInfo(std::string& out) {
    // One message as the mail reader shows it: sender, date, subject, body, "[END]", "NONE".
    const auto games = core_.storage.ListGames();
    // Only unfinished games count as running.
    const auto running =
        std::count_if(games.begin(), games.end(), [](const GameRow& g) { return !g.finished; });
    Reply(out, "Corvanet Server");
    Reply(out, ServerTimeText(core_.Now()));
    Reply(out, "Server Informationen");
    Reply(out, "corvanet-server " CORVANE_VERSION);
    Reply(out, "Client-Version: " + core_.settings.clientVersion);
    Reply(out, "Laufende Spiele: " + std::to_string(running));
    Reply(out, "Schlachtfelder: " + std::to_string(core_.battlefields.All().size()));
    Reply(out, "Classic: ein Zug in der eingestellten Zeit, Double: alle 12 Stunden,");
    Reply(out, "Quick: sobald alle gezogen haben (höchstens nach der eingestellten Zeit).");
    Reply(out, "[END]");
    Reply(out, "NONE");
}

void Session::MapList(std::string& out) {
    // Each line is built by hand instead of with Reply, and only the name is converted to the code
    // page. A 64 by 48 battlefield gives the middle field "64x48".
    for (const Battlefield& m : core_.battlefields.All())
        out += Utf8ToCp1252(Field(m.name)) + "," + std::to_string(m.width) + "x" + std::to_string(m.height) +
               "," + Field(m.description) + "\r\n";
    Reply(out, "[END]");
}

// Sends "OK", then the byte count on a line of its own, then the raw file bytes. An empty result
// from FileBytes counts as unreadable, so an empty file is never sent.
void Session::GetMap(std::string_view name, std::string& out) {
    const Battlefield* map = core_.battlefields.Find(Trimmed(Cp1252ToUtf8(name)));
    if (!map)
        throw RequestRefused("Das Schlachtfeld " + Cp1252ToUtf8(name) + " gibt es auf diesem Server nicht.");
    const auto bytes = core_.battlefields.FileBytes(*map);
    if (bytes.empty())
        throw RequestRefused("Das Schlachtfeld " + map->name + " kann gerade nicht gelesen werden.");
    Reply(out, "OK");
    Reply(out, std::to_string(bytes.size()));
    out.append(bytes.begin(), bytes.end());
}

} // namespace corvane::server
