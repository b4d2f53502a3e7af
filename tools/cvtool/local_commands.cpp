// cvtool local ...: hot-seat games without the client (a new game, the end of a turn with the next
// player's turn start, the income preview, mail between players), and cvtool report translate.
#include "command_registry.h"
#include "data_dir.h"
#include "game/formats/game_stream.h"
#include "game/formats/route_orders_file.h"
#include "printing_user.h"

#include "base/text_encoding.h"
#include "game/formats/hotseat_files.h"
#include "game/formats/war_report_text.h"
#include "game/model/corvane95_doc.h"
#include "game/model/name_files.h"
#include "game/model/string_table.h"
#include "game/play/hotseat_reports.h"
#include "game/play/local_game.h"
#include "game/play/local_turn.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace cvtool {
namespace {

using namespace corvane;

void PrintReport(const CityReport& r) {
    // The title prefixes the caption only for a preview, as in "report TITLE CAPTION: cities …".
    std::cout << "report " << (r.preview ? r.title + " " : std::string()) << r.caption << ": cities "
              << r.citySum << ", mines " << r.mineSum << ", total " << r.total << "\n";
    for (const auto& row : r.rows)
        std::cout << "  " << row.cells[0] << " | " << row.cells[1] << " | " << row.cells[2] << " | "
                  << row.cells[3] << " | " << row.cells[4] << "\n";
}

void PrintMessage(const MailMessage& m, const std::vector<std::string>& unitNames) {
    // A war report shows only its sender; ordinary mail adds date and subject lines. OneLine is
    // applied to the sender and body lines.
    std::cout << (m.warReport ? "warreport " : "mail ") << OneLine(Cp1252ToUtf8(m.sender)) << "\n";
    if (!m.warReport)
        std::cout << "  " << Cp1252ToUtf8(m.date) << "\n  " << Cp1252ToUtf8(m.subject) << "\n";
    for (const auto& line : m.body)
        std::cout << "  " << OneLine(m.warReport ? TranslateReportLine(line, unitNames) : Cp1252ToUtf8(line))
                  << "\n";
}

void PrintState(const CCorvane95Doc& doc) {
    const int p = doc.localPlayer;
    std::cout << "turn " << int(doc.turnNumber) << ", player " << p;
    // Name and money are printed only when localPlayer is a real seat. Before the first turn ends,
    // the index can be at or past playerCount.
    if (p < doc.playerCount)
        std::cout << " " << Cp1252ToUtf8(doc.players[static_cast<std::size_t>(p)].Name()) << ", money "
                  << doc.players[static_cast<std::size_t>(p)].Money();
    std::cout << "\n";
}

// The end of a turn and the next turn start, then the mail fetch of the new player (war report and
// mail from the files beside the game, which are deleted once shown).
void PlayTurnEnd(CCorvane95Doc& doc, PlaySession& ctx, const std::string& gamePath) {
    // Messages are fetched only when the outcome asks for it and the new local player is a real
    // seat. Fetching uses that player's name, so it must come after EndLocalTurn has moved the
    // turn on.
    const TurnOutcome out = EndLocalTurn(ctx);
    if (out.report)
        PrintReport(*out.report);
    if (out.fetchMail && doc.localPlayer < doc.playerCount) {
        const auto d =
            TakeHotSeatMessages(gamePath, doc.players[static_cast<std::size_t>(doc.localPlayer)].Name());
        if (d.warReport)
            PrintMessage(*d.warReport, doc.unitNames);
        for (const auto& m : d.mail)
            PrintMessage(m, doc.unitNames);
    }
    PrintState(doc);
}

// Members are built in declaration order, so doc, random, clock, user and offline all exist before
// reports and ctx take references to them. Reordering the fields would hand out references to
// unbuilt objects.
struct Session {
    CCorvane95Doc doc;
    SeededRandom random;
    SystemClock clock;
    PrintingUser user;
    OfflineLink offline;
    HotSeatReportPort reports{doc, clock};
    PlaySession ctx{doc, {user, offline, reports}, random, clock};
    Session(std::uint32_t seed, bool answer) : random(seed), user(std::cout, answer) {}
    SetupSources Sources() { return {random, clock}; }
};

// Splits on commas, trims spaces at both ends of each name and converts it to Windows-1252. " Anna
// , Bert" gives "Anna" and "Bert". A trailing comma adds nothing, but ",A" or "A, ,B" throws for
// the empty name.
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        const auto first = name.find_first_not_of(' ');
        if (first == std::string::npos)
            throw UsageError("--players: an empty name");
        names.push_back(Utf8ToCp1252(name.substr(first, name.find_last_not_of(' ') - first + 1)));
    }
    // Accepts 1 to kPlayerSlots names.
    if (names.empty() || names.size() > kPlayerSlots)
        throw UsageError("--players takes 1 to 10 names separated by commas");
    return names;
}

bool Answer(Args& args) {
    // Anything other than "yes" or "no" is a usage error; the default is no.
    const auto answer = args.Option("answer").value_or("no");
    if (answer != "yes" && answer != "no")
        throw UsageError("--answer takes yes or no");
    return answer == "yes";
}

int LocalNew(Args& args) {
    const auto map = args.Option("map");
    const auto players = args.Option("players");
    if (!map || !players)
        throw UsageError("--map MAP and --players \"A,B,...\" are required");
    // All options are taken before Positional(1), which would otherwise count the leftover options
    // as positional words.
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const bool answer = Answer(args);
    const auto alias = args.Option("alias").value_or("");
    const std::string dataDir = DataDirectory(args);
    const auto files = args.Positional(1);

    Session s(static_cast<std::uint32_t>(seed), answer);
    s.doc.LoadNameFiles(dataDir);
    std::vector<std::string> names;
    // A value made only of digits, such as "3" or "03", is read as a player count. Anything else
    // is a comma-separated name list.
    if (!players->empty() && players->find_first_not_of("0123456789") == std::string::npos) {
        // As the new-game dialog suggests them: the alias first, then names from "PlayerNames.txt".
        const int count = std::atoi(players->c_str());
        if (count < 1 || count > kPlayerSlots)
            throw UsageError("--players takes 1 to 10 names, or a count from 1 to 10");
        // SuggestPlayerNames writes its suggestions into the document's player records, which the
        // loop then reads back by seat.
        SuggestPlayerNames(s.doc, s.Sources(), Utf8ToCp1252(alias),
                           ReadPlayerNames((std::filesystem::path(dataDir) / "PlayerNames.txt").string()));
        for (int p = 0; p < count; ++p) {
            std::string name = s.doc.players[static_cast<std::size_t>(p)].Name();
            // A seat left without a suggested name falls back to "Spieler N", with N counted from
            // 1.
            if (name.empty())
                name = "Spieler " + std::to_string(p + 1);
            names.push_back(name);
        }
    } else {
        names = SplitNames(*players);
    }
    CreateLocalGame(s.doc, s.Sources(), *map, names, dataDir);
    // A new game over an old one: nothing of the old game's players' files stays beside it.
    RemoveGameSideFiles(files[0]);
    // The report port gets OUT's path before the turn ends, so messages written during setup land
    // beside the new game.
    s.reports.SetGamePath(files[0]);
    // Ending the setup turn starts the first player's turn; the game is saved only after that.
    PlayTurnEnd(s.doc, s.ctx, files[0]);
    SaveGameFile(s.doc, files[0]);
    return 0;
}

int LocalEndTurn(Args& args) {
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const bool answer = Answer(args);
    const auto outPath = args.Option("out");
    const std::string dataDir = DataDirectory(args);
    const auto files = args.Positional(1);
    // Without --out, the game is updated in place.
    const std::string target = outPath.value_or(files[0]);

    Session s(static_cast<std::uint32_t>(seed), answer);
    LoadGameFile(s.doc, files[0], s.user);
    s.doc.LoadNameFiles(dataDir);
    // With no players there is no turn to end, so the command stops before any file is moved.
    if (s.doc.playerCount == 0)
        throw std::runtime_error("this game has no players");
    // The players' side files are moved to the target before the turn is played, so the mail fetch
    // and new reports use the target's files.
    MoveHotSeatFiles(s.doc, files[0], target);
    // Route orders are read from beside the source and, after the turn, written beside the target.
    s.ctx.routes = ReadRouteOrders(RouteOrdersPath(files[0]));
    s.reports.SetGamePath(target);
    PlayTurnEnd(s.doc, s.ctx, target);
    SaveGameFile(s.doc, target);
    // Units under standing goto orders walked on at their owner's turn start; the rest stand.
    if (!WriteRouteOrders(RouteOrdersPath(target), s.ctx.routes))
        throw std::runtime_error("Error creating file: " + RouteOrdersPath(target));
    return 0;
}

int LocalPreview(Args& args) {
    const std::string dataDir = DataDirectory(args);
    const auto files = args.Positional(1);
    // The fixed seed and "no" answer don't matter here, because the preview saves nothing.
    Session s(1, false);
    LoadGameFile(s.doc, files[0], s.user);
    s.doc.LoadNameFiles(dataDir);
    // The same seat check as in LocalMail: before the first turn ends there is no current player
    // to preview.
    if (s.doc.localPlayer >= s.doc.playerCount)
        throw std::runtime_error("nobody's turn yet: end the first turn with 'cvtool local endturn'");
    PrintReport(PreviewIncome(s.ctx));
    return 0;
}

int LocalMail(Args& args) {
    const auto to = args.Option("to");
    if (!to)
        throw UsageError("--to RECIPIENTS is required");
    const auto subject = args.Option("subject").value_or("Inter Player Mail");
    args.Option("data"); // accepted like everywhere; mail needs no data files
    const auto files = args.Positional(1);
    Session s(1, false);
    LoadGameFile(s.doc, files[0], s.user);
    // This check makes the indexing of players by localPlayer further down valid.
    if (s.doc.localPlayer >= s.doc.playerCount)
        throw std::runtime_error("nobody's turn yet: end the first turn with 'cvtool local endturn'");
    std::vector<std::string> body;
    for (std::string line; std::getline(std::cin, line);) {
        // A trailing carriage return is stripped, so CRLF input gives the same body as LF input.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        body.push_back(Utf8ToCp1252(line));
    }
    s.reports.SetGamePath(files[0]);
    // Recipients are resolved first, so an address that names nobody fails before anything is
    // written. SendMail itself gets the raw --to text.
    const auto recipients = s.reports.Recipients(Utf8ToCp1252(*to));
    if (recipients.empty())
        throw std::runtime_error("nobody in this game is named by '" + *to + "'");
    s.reports.SendMail(s.doc.players[s.doc.localPlayer].Name(), Utf8ToCp1252(*to), Utf8ToCp1252(subject),
                       body);
    for (int p : recipients)
        std::cout << "mail to " << Cp1252ToUtf8(s.doc.players[static_cast<std::size_t>(p)].Name()) << "\n";
    return 0;
}

int ReportTranslate(Args& args) {
    const bool utf8 = args.Flag("utf8");
    const std::string dataDir = DataDirectory(args);
    // Positional(0) throws if any word is left over, since this command takes none.
    args.Positional(0);
    const auto names = LoadUnitNames((std::filesystem::path(dataDir) / "UnitNames.txt").string());
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Input is taken as Windows-1252 unless --utf8 is given, in which case it is converted
        // first.
        std::cout << TranslateReportLine(utf8 ? Utf8ToCp1252(line) : line, names) << "\n";
    }
    return 0;
}

// Appended to the help of "local new" and "local endturn", which both end a turn and so print
// these lines.
const std::string kShown =
    "Standard output shows what the players see and hear, one line each: 'message ID text', 'status ID\n"
    "text', 'ask ID text -> yes|no', 'sound FILE', 'picture Dead.pic SLOT', 'picture Fin.pic SLOT music\n"
    "Victory.mds', 'text ...' (the map's hints), the city report ('report CAPTION: cities N, mines N,\n"
    "total N' and one row per city), the new player's war report and mail ('warreport ...', 'mail ...'),\n"
    "and last 'turn N, player SLOT NAME, money N'. Questions are answered by --answer (default no).\n"
    "War-report lines and mail go to the files beside the game (GAME.Sav.Report.NAME, GAME.Sav.NAME).\n"
    "Units under goto orders that reach beyond a turn (GAME.Sav.Routes) walk on at their owner's turn.\n";

// Registers the five commands during static initialization, as in the archive commands.
const Registration registration({
    {{"local", "new"},
     "--map MAP --players \"A,B,...\"|N [--alias NAME] [--seed S] [--answer yes|no] [--data DIR] OUT.Sav",
     "Creates a local game at one computer on the map file MAP for the named players (1 to 10, in turn\n"
     "order; each starts with $225), ends the setup as the client does (the first player's turn starts)\n"
     "and stores the game ready to play. With a count N the names are the ones the new-game dialog\n"
     "suggests: --alias for the first player, then names from PlayerNames.txt in DIR from a random line\n"
     "on. --seed seeds the random draws (default 1); city and unit names come from DIR. A MAP named\n"
     "without a directory is looked up in DIR (default: beside cvtool), then in the current directory.\n" +
         kShown,
     LocalNew},
    {{"local", "endturn"},
     "GAME.Sav [--out OUT.Sav] [--seed S] [--answer yes|no] [--data DIR]",
     "Ends the current player's turn in a local game: the next living player's turn (one day later\n"
     "after the last player), players without anything left wiped out, the turn start with its\n"
     "economy, research, tips and the end-of-game check, then the new player's war report and mail\n"
     "(taken from their files). Stores the game in place or in OUT.Sav (the players' files follow it).\n" +
         kShown,
     LocalEndTurn},
    {{"local", "preview"},
     "GAME.Sav [--data DIR]",
     "Prints the current player's 'Erwartetes Einkommen': the city report the next turn start would give\n"
     "('report ...' and one row per city: name | inhabitants | tax | food | income). Changes nothing.",
     LocalPreview},
    {{"local", "mail"},
     "GAME.Sav --to RECIPIENTS [--subject TEXT] [--data DIR]",
     "Sends the lines on standard input as mail from the current player to RECIPIENTS (names separated\n"
     "by ';', or *ALL*, or *ALLIES*); it is appended to each recipient's mail file beside the game and\n"
     "shown at his next turn. Prints 'mail to NAME' per recipient. The subject defaults to\n"
     "'Inter Player Mail'.",
     LocalMail},
    {{"report", "translate"},
     "[--utf8] [--data DIR]",
     "Translates war-report event lines on standard input ('IDS_CITYNUKED,Kieselau', one per line, as\n"
     "the report files hold them in Windows-1252; --utf8 reads UTF-8) into the German sentences the\n"
     "reader shows, one per line on standard output (UTF-8). Unit types are named from UnitNames.txt in\n"
     "DIR; other lines come out unchanged.",
     ReportTranslate},
});

} // namespace
} // namespace cvtool
