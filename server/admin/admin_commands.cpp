/*
 * Runs the server's admin command line. RunAdmin creates the data directory, builds an Admin that
 * opens the database and a ServerCore on it, and dispatches the first argument to one method. Each
 * method prints to out and returns the exit code: 0 on success, 1 on failure through Failed, and 2
 * on wrong usage through Misused, which also prints the usage text. Any std::exception from
 * storage, the core or game creation ends in RunAdmin, which prints it and returns 1.
 */
#include "server/admin/admin_commands.h"

#include "base/text_encoding.h"
#include "server/game/new_game_options.h"
#include "server/game/request_refused.h"
#include "server/lobby/lobby_lines.h"
#include "server/server_core.h"
#include "server/storage/sqlite_storage.h"

#include <sodium.h>

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

namespace corvane::server {

namespace {

// A zero time prints as "-"; Accounts uses this for both the created and last-login columns.
std::string Stamp(std::int64_t t) {
    return t ? ServerTimeText(t) : std::string("-");
}

class Admin {
public:
    // Members are built in declaration order, not the order of this list. clock_ and storage_ come
    // before core_, which takes both, so that order must stay.
    Admin(const ServerSettings& s, std::ostream& out, std::ostream& err)
        : settings_(s), storage_(s.DatabasePath(), s.durability), core_(s, storage_, clock_), out_(out),
          err_(err) {}

    // std::left stays set on out_, while setw applies only to the next item, so each column is
    // padded again per row. A value longer than its width shifts the rest of that row.
    int Accounts() {
        out_ << std::left << std::setw(17) << "alias" << std::setw(26) << "created" << std::setw(26)
             << "last login"
             << "state\n";
        for (const Account& a : storage_.ListAccounts())
            out_ << std::setw(17) << a.alias << std::setw(26) << Stamp(a.created) << std::setw(26)
                 << Stamp(a.lastLogin) << (a.banned ? "banned " + a.banReason : std::string("active"))
                 << "\n";
        return 0;
    }

    int Games() {
        out_ << std::left << std::setw(34) << "game" << std::setw(14) << "battlefield" << std::setw(9)
             << "players" << std::setw(6) << "turn" << std::setw(10) << "type"
             << "next turn\n";
        for (const GameRow& g : storage_.ListGames()) {
            // The stored options text is decoded per row only to print the game type.
            const NewGameOptions o = DecodeOptions(g.options);
            // A finished game wins over a due time. A game neither finished nor due (nextDue 0)
            // shows as waiting for players.
            out_ << std::setw(34) << g.name << std::setw(14) << g.battlefield << std::setw(9)
                 << (std::to_string(g.players) + "/" + std::to_string(g.maxPlayers)) << std::setw(6)
                 << g.turnNumber << std::setw(10) << TypeText(o)
                 << (g.finished  ? std::string("finished")
                     : g.nextDue ? Stamp(g.nextDue)
                                 : std::string("waiting for players"))
                 << "\n";
        }
        return 0;
    }

    // "create-game NAME BATTLEFIELD [quick|classic] [HOURS] [MIN] [MAX]": an open game nobody plays yet.
    int CreateGame(const std::vector<std::string>& a) {
        if (a.size() < 3)
            return Misused("create-game needs NAME and BATTLEFIELD");
        const std::string type = a.size() > 3 ? a[3] : "quick";
        if (type != "quick" && type != "classic")
            return Misused("the game type is quick or classic");
        // The arguments become a new-game request for ParseNewGameRequest, with MAX before MIN and
        // the quick flag after them; only the name is converted to CP-1252. For example,
        // "create-game Alpha Delta classic" gives "Alpha,Delta,6,2,0,None,24," followed by the
        // fixed tail.
        const std::string request = Utf8ToCp1252(a[1]) + "," + a[2] + "," + (a.size() > 6 ? a[6] : "6") +
                                    "," + (a.size() > 5 ? a[5] : "2") + "," + (type == "quick" ? "1" : "0") +
                                    ",None," +
                                    (a.size() > 4      ? a[4]
                                     : type == "quick" ? "18"
                                                       : "24") +
                                    ",0,0,0,0,0,0,0,0,0,29,35,43";
        NewGameOptions options = ParseNewGameRequest(request);
        // The battlefield is checked before the name, so a bad battlefield is reported even when
        // the name is taken.
        const Battlefield* map = core_.battlefields.Find(options.battlefield);
        if (!map)
            return Failed("no battlefield named " + options.battlefield);
        if (storage_.FindGame(a[1]))
            return Failed("a game named " + a[1] + " exists");
        // Four random bytes from libsodium seed the game. The clock is truncated to 32 bits for
        // both Create and the row.
        std::uint32_t seed = 0;
        randombytes_buf(&seed, sizeof seed);
        const auto now = static_cast<std::uint32_t>(clock_.Now());
        auto game = AuthoritativeGame::Create(options, map->path, settings_.gameDir, now, seed);
        GameRow row;
        row.name = a[1];
        row.battlefield = map->name;
        row.options = EncodeOptions(options);
        row.created = now;
        row.maxPlayers = options.Capacity();
        row.creator = 0;
        // The row and the game's first snapshot are written in one transaction.
        InTransaction(storage_, [&] { storage_.CreateGame(row, game->Snapshot()); });
        out_ << "created " << row.name << " on " << map->name << "\n";
        return 0;
    }

    int NextTurn(const std::vector<std::string>& a) {
        if (a.size() != 2)
            return Misused("next-turn needs GAME");
        const auto g = storage_.FindGame(a[1]);
        if (!g)
            return Failed("no game named " + a[1]);
        if (g->finished)
            return Failed(a[1] + " is finished");
        // StartTurn may leave the turn number unchanged, so the row is read again and the exit
        // code is 0 only if the number rose.
        core_.StartTurn(g->id);
        const auto after = storage_.GameById(g->id);
        out_ << a[1] << ": turn " << after->turnNumber << " started\n";
        return after->turnNumber > g->turnNumber ? 0 : 1;
    }

    int Ban(const std::vector<std::string>& a, bool banned) {
        if (a.size() < 2)
            return Misused(a[0] + " needs ALIAS");
        auto account = storage_.FindAccount(a[1]);
        if (!account)
            return Failed("no account named " + a[1]);
        account->banned = banned;
        // The reason is rebuilt from the words after the alias, joined by single spaces; unban
        // with no words leaves it empty.
        account->banReason.clear();
        for (std::size_t i = 2; i < a.size(); ++i)
            account->banReason += (i > 2 ? " " : "") + a[i];
        InTransaction(storage_, [&] { storage_.UpdateAccount(*account); });
        out_ << account->alias << (banned ? " is banned\n" : " may play again\n");
        return 0;
    }

    // "news SUBJECT": the body is read from standard input.
    int News(const std::vector<std::string>& a, std::istream& in) {
        if (a.size() < 2)
            return Misused("news needs SUBJECT (the text comes from standard input)");
        std::string subject;
        for (std::size_t i = 1; i < a.size(); ++i)
            subject += (i > 1 ? " " : "") + a[i];
        // Standard input is read to its end before the size check, so the whole text is held in
        // memory.
        const std::string body(std::istreambuf_iterator<char>(in), {});
        if (body.size() > settings_.maxBodyBytes)
            return Failed("the news text is longer than max-body");
        storage_.PostNews({0, clock_.Now(), "Corvanet", subject, body});
        out_ << "news posted\n";
        return 0;
    }

    int Backup(const std::vector<std::string>& a) {
        if (a.size() != 2)
            return Misused("backup needs FILE");
        // An existing file is refused, so a backup never replaces one.
        if (std::filesystem::exists(a[1]))
            return Failed(a[1] + " exists; choose a new file");
        storage_.BackupTo(a[1]);
        out_ << "backed up to " << a[1] << "\n";
        return 0;
    }

private:
    const ServerSettings& settings_;
    SystemClock clock_;
    SqliteStorage storage_;
    ServerCore core_;
    std::ostream& out_;
    std::ostream& err_;

    int Misused(const std::string& why) {
        err_ << "corvanet-server admin: " << why << "\n";
        PrintAdminUsage(err_);
        return 2;
    }
    int Failed(const std::string& why) {
        err_ << "corvanet-server admin: " << why << "\n";
        return 1;
    }
};

} // namespace

void PrintAdminUsage(std::ostream& out) {
    out << "admin commands (against the same --data directory, safe while the server runs):\n"
           "  accounts                       list the accounts\n"
           "  games                          list the games\n"
           "  create-game NAME BATTLEFIELD [quick|classic] [HOURS] [MIN] [MAX]\n"
           "                                 create an open game nobody plays yet\n"
           "  next-turn GAME                 start the next turn of a game now\n"
           "  ban ALIAS [REASON...]          refuse the account's logins\n"
           "  unban ALIAS                    let the account log in again\n"
           "  news SUBJECT                   post news; the text is read from standard input\n"
           "  backup FILE                    write a consistent copy of the database to a new file\n";
}

int RunAdmin(const ServerSettings& settings, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err) {
    // With no command there is nothing to dispatch, so this prints the usage and returns 2 before
    // the data directory or database is touched.
    if (args.empty()) {
        PrintAdminUsage(err);
        return 2;
    }
    try {
        // create_directories does nothing for an existing directory. It runs before Admin's
        // constructor opens storage.
        std::filesystem::create_directories(settings.dataDir);
        Admin admin(settings, out, err);
        const std::string& c = args[0];
        if (c == "accounts")
            return admin.Accounts();
        if (c == "games")
            return admin.Games();
        if (c == "create-game")
            return admin.CreateGame(args);
        if (c == "next-turn")
            return admin.NextTurn(args);
        if (c == "ban" || c == "unban")
            return admin.Ban(args, c == "ban");
        if (c == "news")
            return admin.News(args, std::cin);
        if (c == "backup")
            return admin.Backup(args);
        err << "corvanet-server admin: unknown command '" << c << "'\n";
        PrintAdminUsage(err);
        return 2;
    } catch (const RequestRefused& e) {
        err << "corvanet-server admin: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "corvanet-server admin: " << e.what() << "\n";
        return 1;
    }
}

} // namespace corvane::server
