// cvtool act: plays a player's actions from standard input against a saved game and prints what the
// client would send to the server; what the player would see and hear goes to standard error.
#include "action_script.h"
#include "command_registry.h"
#include "data_dir.h"
#include "game/formats/game_stream.h"
#include "game/formats/route_orders_file.h"
#include "json_output.h"
#include "printing_user.h"

#include "base/text_encoding.h"
#include "game/model/corvane95_doc.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"
#include "game/play/action_vocabulary.h"
#include "game/play/hotseat_reports.h"
#include "protocol/object_records.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace cvtool {
namespace {

using namespace corvane;

// Standard output is the wire: text commands as lines, records as "UPDUNIT <kind> <hex>".
class PrintingLink final : public ServerLink {
public:
    explicit PrintingLink(bool online) : online_(online) {}
    ConnectionState State() const override {
        return online_ ? ConnectionState::InGame : ConnectionState::Closed;
    }
    void SendLine(const std::string& line) override { std::cout << line << "\n"; }
    void SendBytes(std::span<const std::uint8_t> bytes) override {
        const char kind = bytes.size() >= kRecordHeaderSize ? static_cast<char>(bytes[9]) : '?';
        std::cout << "UPDUNIT " << kind << " " << Hex(bytes) << "\n";
    }

private:
    bool online_;
};

// Offline, report lines and mail are shown and also go on to the hot-seat files, so a later
// 'cvtool local endturn' hands them to the players they were meant for.
class PrintingReports final : public ReportPort {
public:
    explicit PrintingReports(ReportPort& files) : files_(files) {}
    void Report(const std::string& recipients, const std::string& line) override {
        std::cerr << "report " << Cp1252ToUtf8(recipients) << " " << Cp1252ToUtf8(line) << "\n";
        files_.Report(recipients, line);
    }
    void SendMail(const std::string& sender, const std::string& recipients, const std::string& subject,
                  const std::vector<std::string>& body) override {
        std::cerr << "mail " << Cp1252ToUtf8(sender) << " -> " << Cp1252ToUtf8(recipients) << ": "
                  << Cp1252ToUtf8(subject) << " (" << body.size() << " lines)\n";
        files_.SendMail(sender, recipients, subject, body);
    }

private:
    ReportPort& files_;
};

int Act(Args& args) {
    const int player = args.IntOption("player", -1, 0, kPlayerSlots - 1);
    if (player < 0)
        throw UsageError("--player N is required");
    const int seed = args.IntOption("seed", 1, 0, 0x7FFFFFFF);
    const auto answer = args.Option("answer").value_or("yes");
    if (answer != "yes" && answer != "no")
        throw UsageError("--answer takes yes or no");
    const bool online = args.Flag("online");
    const auto out = args.Option("out");
    const std::string dataDir = DataDirectory(args);
    const auto files = args.Positional(1);

    // Every line is read and checked before anything is played, so a mistake costs nothing.
    const auto script = ReadActionScript(std::cin, "cvtool act");
    if (!script)
        return 2;

    CCorvane95Doc doc;
    LoadGameForSeat(doc, files[0], dataDir, player);
    SeededRandom random(static_cast<std::uint32_t>(seed));
    PrintingLink link(online);
    PrintingUser user(std::cerr, answer == "yes");
    SystemClock clock;
    HotSeatReportPort hotSeat(doc, clock, files[0]);
    PrintingReports shown(hotSeat);
    LinkReportPort reports(link, &shown);
    doc.localPlayer = static_cast<std::uint8_t>(player);
    PlaySession ctx(doc, {user, link, reports}, random, clock);
    // Goto orders beyond a turn stand beside the saved game and go on beside the stored one.
    ctx.routes = ReadRouteOrders(RouteOrdersPath(files[0]));

    for (const auto& [text, action] : *script) {
        std::cerr << "> " << text << "\n";
        std::cout.flush();
        if (!ApplyAction(ctx, action))
            std::cerr << "refused\n";
        std::cerr.flush();
    }
    std::cout.flush();
    if (out) {
        SaveGameFile(doc, *out);
        if (!WriteRouteOrders(RouteOrdersPath(*out), ctx.routes))
            throw std::runtime_error("Error creating file: " + RouteOrdersPath(*out));
    }
    return 0;
}

const Registration registration({
    {{"act"},
     "GAME.Sav --player N [--seed S] [--answer yes|no] [--online] [--out OUT.Sav] [--data DIR]",
     "Plays the actions on standard input (one per line; blank lines and lines starting with # are\n"
     "skipped) as player N would in the client, with the map view's cursor and selection. Every line\n"
     "is checked first; a line that is not an action stops everything before it starts (exit code 2).\n"
     "Standard output is exactly what the client sends: text commands as lines, object records as\n"
     "'UPDUNIT C|M|U' and the whole record in hex. Without --online the game is local (nothing is\n"
     "sent); --online plays it as an online game (connection state 3).\n"
     "Standard error shows each action ('> line'), then what the player sees and hears, one per line:\n"
     "'message ID text', 'status ID text', 'ask ID text -> yes|no', 'sound FILE', 'dialog KIND ID',\n"
     "'combat ...', 'view X,Y', 'report RECIPIENTS LINE' (offline), and 'refused' when a rule said no.\n"
     "Questions are answered by --answer (default yes); --seed seeds the random draws (default 1);\n"
     "--out stores the game afterwards. City names come from CityNames.txt in DIR.\n"
     "Without --online, report lines and mail for the other players also go to their files beside\n"
     "GAME.Sav (GAME.Sav.Report.NAME, GAME.Sav.NAME), so 'cvtool local endturn' hands them over.\n"
     "A 'goto' beyond the unit's moves left becomes a standing order, read from GAME.Sav.Routes and\n"
     "stored beside OUT.Sav; 'cvtool local endturn' walks the unit on at its owner's next turns.\n"
     "Actions:\n" +
         ActionVocabularyHelp(),
     Act},
});

} // namespace
} // namespace cvtool
