// cvtool online: plays on a game server from a shell, as the client does: logs in (making the account
// when the server does not know it), can create or join a game, fetches it, runs the turn start, plays
// the actions on standard input with every command and record going to the server, and ends the turn.
// 'online bot' lets a computer player play the account's turns in every game where it is its turn.
#include "action_script.h"
#include "command_registry.h"
#include "data_dir.h"
#include "printing_user.h"

#include "base/random_source.h"
#include "base/text_encoding.h"
#include "client/net/client_socket.h"
#include "client/net/lobby_exchanges.h"
#include "client/net/login.h"
#include "client/net/online_game.h"
#include "game/ai/computer_player.h"
#include "game/formats/game_stream.h"
#include "game/play/action_vocabulary.h"
#include "game/play/local_turn.h"
#include "game/play/war_report.h"
#include "protocol/scrambling.h"

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

namespace cvtool {
namespace {

using namespace corvane;

// Connects and logs in; prints what went wrong and returns false otherwise.
bool Connect(Args& args, CClientSocket& socket) {
    // Without --server the default local address is used. Any value lacking a colon is a usage
    // mistake before anything connects.
    const std::string server = args.Option("server").value_or("127.0.0.1:22220");
    if (server.find(':') == std::string::npos)
        throw UsageError("--server takes HOST:PORT");
    Identity id;
    id.alias = Utf8ToCp1252(args.Option("alias").value_or(""));
    id.password = Utf8ToCp1252(args.Option("password").value_or(""));
    // The two-character minimum is checked on the CP1252 bytes after conversion.
    if (id.alias.size() < 2 || id.password.size() < 2)
        throw UsageError("--alias NAME and --password PASSWORD are required (2 characters at least)");
    // Without --real-name, the name is "Spieler " followed by the alias.
    id.realName = Utf8ToCp1252(args.Option("real-name").value_or("Spieler " + Cp1252ToUtf8(id.alias)));
    id.location = "Unbekannt";
    id.email = "None";
    id.where = "cvtool";
    // One random_device supplies both install numbers and, below, the byte handed to LogIn.
    std::random_device seed;
    id.installA = seed();
    id.installB = seed();
    const ServerAddress address = SplitServerAddress(server);
    // A non-zero return from socket.Connect is the error number printed.
    if (const int error = socket.Connect(address.host, address.port)) {
        std::cerr << "cvtool online: cannot connect to " << server << " (error " << error << ")\n";
        return false;
    }
    const auto outcome =
        LogIn(socket, id, static_cast<std::uint8_t>(seed() % 256),
              ParseIntegrityKey(args.Option("integrity-key").value_or(std::string(kDefaultIntegrityKeyHex))));
    // A new login and a resumed session both count as success. Every other result prints the
    // server's text and returns false.
    switch (outcome.result) {
    case LoginResult::LoggedIn:
    case LoginResult::Resumed:
        return true;
    case LoginResult::WrongVersion:
        std::cerr << "cvtool online: the server wants another version: " << Cp1252ToUtf8(outcome.text)
                  << "\n";
        return false;
    default:
        std::cerr << "cvtool online: " << Cp1252ToUtf8(outcome.text) << "\n";
        return false;
    }
}

// Connect runs first so it consumes the login options, and only then does Positional(0) reject
// anything left.
int Games(Args& args) {
    CClientSocket socket;
    if (!Connect(args, socket))
        return 1;
    args.Positional(0);
    socket.SendLine("MYGAMELST");
    std::cout << "my games (name, last turn, next turn, state):\n";
    // Each list is read line by line until the server's "[END]" line.
    for (std::string l = socket.ReadLine(); l != "[END]"; l = socket.ReadLine())
        std::cout << "  " << Cp1252ToUtf8(l) << "\n";
    socket.SendLine("GAMELST");
    // The first line after GAMELST is printed inside the heading, before the list it introduces.
    std::cout << "all games (" << socket.ReadLine() << "; name, players, battlefield, turn, type):\n";
    for (std::string l = socket.ReadLine(); l != "[END]"; l = socket.ReadLine())
        std::cout << "  " << Cp1252ToUtf8(l) << "\n";
    return 0;
}

// All options are read before the script, and the script is read and checked before connecting. A
// bad script therefore returns 2 without any traffic. The game name is taken after Connect for the
// same reason as in Games.
int Play(Args& args) {
    const auto create = args.Option("new");
    const bool join = args.Flag("join");
    const bool endTurn = args.Flag("end-turn");
    const auto saveTo = args.Option("save");
    const auto answer = args.Option("answer").value_or("yes");
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const std::string dataDir = DataDirectory(args);
    // The script is read and checked before anything is sent.
    const auto script = ReadActionScript(std::cin, "cvtool online");
    if (!script)
        return 2;
    CClientSocket socket;
    if (!Connect(args, socket))
        return 1;
    const std::string game = Utf8ToCp1252(args.Positional(1)[0]);

    // Sends one request and requires the reply "OK". Any other reply throws with the server's
    // text, prefixed by what.
    const auto ask = [&](const std::string& request, const char* what) {
        socket.SendLine(request);
        const std::string reply = socket.ReadLine();
        if (reply != "OK")
            throw std::runtime_error(std::string(what) + ": " + Cp1252ToUtf8(reply));
    };
    if (create)
        ask("NEWGAME " + game + "," + *create + ",6,2,1,None,18,0,0,0,0,0,0,0,0,0,29,35,43", "new game");
    if (join) {
        // The join request is preceded by an integrity exchange with the default key.
        socket.IntegrityExchange(ParseIntegrityKey(kDefaultIntegrityKeyHex));
        ask("JOINGAME " + game + ",None", "join");
    }
    // A failed fetch throws with the server's error, so nothing is played.
    FetchedGame fetched = FetchOnlineGame(socket, game, true);
    if (!fetched.doc)
        throw std::runtime_error("game: " + Cp1252ToUtf8(fetched.error));
    CCorvane95Doc& doc = *fetched.doc;
    doc.LoadNameFiles(dataDir);
    // Later commands are sent as part of a running game.
    socket.SetState(ConnectionState::InGame);

    SeededRandom random(static_cast<std::uint32_t>(seed));
    // --answer yes makes PrintingUser answer questions with yes; any other value answers no.
    PrintingUser user(std::cerr, answer == "yes");
    SystemClock clock;
    LinkReportPort reports(socket);
    PlaySession ctx(doc, {user, socket, reports}, random, clock);
    ctx.replies = &socket;
    TurnOutcome outcome;
    // The turn start is told that the previous player was the local player.
    outcome.previousPlayer = doc.localPlayer;
    RunTurnStart(ctx, outcome); // as the client's first paint does
    // Each action is echoed to standard error. A refused action is reported and the script goes on
    // with the next.
    for (const auto& [text, action] : *script) {
        std::cerr << "> " << text << "\n";
        if (!ApplyAction(ctx, action))
            std::cerr << "refused\n";
    }
    // Counts the objects owned by the local player for the summary line.
    const PlayerRecord& me = doc.PlayerAt(doc.localPlayer);
    int objects = 0;
    for (const auto& o : doc.objects)
        objects += o.owner == doc.localPlayer;
    std::cout << Cp1252ToUtf8(game) << ": turn " << int{doc.turnNumber} << ", " << Cp1252ToUtf8(me.Name())
              << " has $" << me.Money() << " and " << objects << " objects\n";
    if (saveTo) {
        SaveGameFile(doc, *saveTo);
        std::cout << "saved as " << *saveTo << "\n";
    }
    // Ending the turn is optional, and the server's reply says when the next turn begins.
    if (endTurn) {
        socket.SendLine("NEXTTURN");
        std::cout << "next turn in " << Cp1252ToUtf8(socket.ReadLine()) << "\n";
    }
    // SAVEGAME is sent whether or not the turn was ended.
    socket.SendLine("SAVEGAME");
    return 0;
}

// One turn of one game for the bot: fetched, its turn start run, played by the computer player with
// every command going to the server, and ended.
void PlayBotTurn(CClientSocket& socket, const std::string& game, AiLevel level, std::uint32_t seed,
                 const std::string& dataDir) {
    // A game that cannot be fetched is reported and skipped. The socket stays logged in, so the
    // caller can go on to the next game.
    FetchedGame fetched = FetchOnlineGame(socket, game, true);
    if (!fetched.doc) {
        std::cout << Cp1252ToUtf8(game) << ": not played (" << Cp1252ToUtf8(fetched.error) << ")\n";
        return;
    }
    CCorvane95Doc& doc = *fetched.doc;
    doc.LoadNameFiles(dataDir);
    socket.SetState(ConnectionState::InGame);
    // Mixing in the game's turn time gives each turn its own random sequence, even under the same
    // --seed.
    SeededRandom random(seed ^ doc.turnTime);
    PrintingUser user(std::cerr, true);
    SystemClock clock;
    LinkReportPort reports(socket);
    PlaySession ctx(doc, {user, socket, reports}, random, clock);
    ctx.replies = &socket;
    // Online nobody else runs an automated seat's economy: the bot operates its seat, so its turn
    // starts as a person's, and the computer player marks the seat again as it plays.
    PlayerRecord& me = doc.PlayerAt(doc.localPlayer);
    // Clears only the automated bit of the status and keeps all the others.
    me.SetStatus(static_cast<std::uint16_t>(me.Status() & ~kStatusAutomated));
    TurnOutcome outcome;
    outcome.previousPlayer = doc.localPlayer;
    RunTurnStart(ctx, outcome);
    // The computer player is seeded with the plain seed, while the play session uses the mixed
    // one.
    const AiTurnReport report = ComputerPlayer(level, seed).PlayTurn(ctx);
    socket.SendLine("NEXTTURN");
    const std::string next = socket.ReadLine();
    socket.SendLine("SAVEGAME");
    // Returns the connection to the logged-in state so that the next game on the list can be
    // fetched over the same socket.
    socket.SetState(ConnectionState::LoggedIn);
    std::cout << Cp1252ToUtf8(game) << ": turn " << int{doc.turnNumber} << " played (" << report.actions
              << " actions, " << report.refusals << " refused), next turn in " << Cp1252ToUtf8(next) << "\n";
}

// Each pass opens a new connection and logs in again. --passes 0 repeats without end, and --wait
// is the pause in seconds between passes, never before the first.
int Bot(Args& args) {
    const auto levelName = args.Option("level").value_or("Mittel");
    const std::optional<AiLevel> level = ParseAiLevel(levelName);
    if (!level)
        throw UsageError("--level takes " + AiLevelNames());
    const int passes = args.IntOption("passes", 1, 0, 1000000);
    const int wait = args.IntOption("wait", 60, 1, 86400);
    const auto seed = static_cast<std::uint32_t>(args.IntOption("seed", 1, 0, 0x7FFFFFFF));
    const std::string key = args.Option("integrity-key").value_or(std::string(kDefaultIntegrityKeyHex));
    const std::string dataDir = DataDirectory(args);
    for (int pass = 1; passes == 0 || pass <= passes; ++pass) {
        if (pass > 1)
            std::this_thread::sleep_for(std::chrono::seconds(wait));
        CClientSocket socket;
        if (!Connect(args, socket))
            return 1;
        if (pass == 1)
            args.Positional(0); // every option has been read by now
        // Reads the account's game list with the integrity key from --integrity-key or the default
        // one.
        const GameLists lists = LoadGameLists(socket, ParseIntegrityKey(key), "GAMELST");
        int played = 0;
        for (const MyGameRow& row : lists.myGames)
            if (row.status.starts_with("Am Zug")) {
                PlayBotTurn(socket, row.name, *level, seed, dataDir);
                ++played;
            }
        if (played == 0)
            std::cout << "no game waits for a turn\n";
    }
    return 0;
}

// Shared by all three commands' help texts so the login options are described once.
const std::string kConnectionHelp =
    "--alias NAME --password PASSWORD log in (an unknown alias gets an account; --real-name NAME);\n"
    "--server HOST:PORT (default 127.0.0.1:22220), --integrity-key HEX for a server with its own key.\n";

const Registration registration({
    {{"online", "games"},
     "--alias NAME --password PASSWORD [--server HOST:PORT]",
     "Lists the player's games and all games on the server.\n" + kConnectionHelp,
     Games},
    {{"online", "play"},
     "GAME --alias NAME --password PASSWORD [--server HOST:PORT] [--new BATTLEFIELD] [--join] [--end-turn]\n"
     "       [--save FILE.Sav] [--seed S] [--answer yes|no] [--data DIR]",
     "Plays a turn of an online game: --new creates GAME on the battlefield first (a quick game for 2\n"
     "to 6 players), --join joins it; then the game is fetched, its turn start runs as in the client,\n"
     "the actions on standard input are played (the vocabulary of 'cvtool act') with every command and\n"
     "record sent to the server, --save stores the game as it then stands (a saved game any tool\n"
     "reads), and --end-turn ends the turn and prints when the next one begins.\n"
     "What the player sees and hears goes to standard error as with 'cvtool act'.\n" +
         kConnectionHelp,
     Play},
    {{"online", "bot"},
     "--alias NAME --password PASSWORD [--level L] [--passes N] [--wait S] [--server HOST:PORT]\n"
     "       [--seed S] [--data DIR]",
     "Lets a computer player of level L (Zufall, Leicht, Mittel or Schwer; default Mittel) play the\n"
     "account's turns: it logs in, and in every game of its own that waits for its turn ('Am Zug') it\n"
     "plays the turn through the same rules as a person's moves, with every command going to the\n"
     "server, and ends it. It does this N times (default 1; 0: until stopped), S seconds apart\n"
     "(default 60), and prints one line per game played.\n" +
         kConnectionHelp,
     Bot},
});

} // namespace
} // namespace cvtool
