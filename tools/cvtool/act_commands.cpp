// cvtool act: plays a player's actions from standard input against a saved game and prints what the
// client would send to the server; what the player would see and hear goes to standard error.
#include "command_registry.h"
#include "data_dir.h"

#include "world/action_vocabulary.h"
#include "world/corvane95_doc.h"
#include "world/object_records.h"
#include "world/string_table.h"
#include "world/text_encoding.h"
#include "world/unit_types.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace cvtool {
namespace {

using namespace corvane;

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::ostringstream out;
    for (auto b : bytes)
        out << std::hex << std::setw(2) << std::setfill('0') << int(b);
    return out.str();
}

// Line breaks inside a text stay on its one line of standard error.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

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
        std::cout << "UPDUNIT " << kind << " " << HexBytes(bytes) << "\n";
    }

private:
    bool online_;
};

class PrintingUser final : public UserPort {
public:
    explicit PrintingUser(bool answer) : answer_(answer) {}
    void ShowMessage(int id, const std::vector<std::string>& args) override { Say("message", id, args); }
    void ShowText(const std::string& text) override { std::cerr << "text " << OneLine(text) << "\n"; }
    bool Ask(int id, const std::vector<std::string>& args) override {
        std::cerr << "ask " << id << " " << OneLine(FormatString(id, args)) << " -> "
                  << (answer_ ? "yes" : "no") << "\n";
        return answer_;
    }
    void ShowStatus(int id, const std::vector<std::string>& args) override { Say("status", id, args); }
    void ShowStatusText(const std::string& text) override { std::cerr << "status " << OneLine(text) << "\n"; }
    void PlaySound(const std::string& file) override { std::cerr << "sound " << file << "\n"; }
    void OpenDialog(const DialogRequest& r) override {
        static constexpr const char* kNames[] = {"base",    "cityview", "baseview", "mine",
                                                 "newunit", "dead",     "victory"};
        const auto kind = static_cast<std::size_t>(r.kind);
        std::cerr << "dialog " << (kind < std::size(kNames) ? kNames[kind] : "other") << " " << r.objectId;
        if (r.kind == DialogKind::Mine || r.kind == DialogKind::NewUnit)
            std::cerr << " " << r.otherId;
        std::cerr << "\n";
    }
    void ShowCombat(const CombatReport& c) override {
        std::cerr << "combat " << c.attackerId << " on " << c.defenderId << ": attack " << c.attack
                  << " counter " << c.counter << " defence " << c.attackerDefence << "/" << c.defenderDefence
                  << " bonus " << c.attackerBonus << "/" << c.defenderBonus << " support " << c.support
                  << " strength " << c.attackerBefore << "->" << c.attackerAfter << " / " << c.defenderBefore
                  << "->" << c.defenderAfter << "\n";
    }
    void CentreOn(int x, int y) override { std::cerr << "view " << x << "," << y << "\n"; }

private:
    void Say(const char* what, int id, const std::vector<std::string>& args) {
        std::cerr << what << " " << id << " " << OneLine(FormatString(id, args)) << "\n";
    }
    bool answer_;
};

// Offline, report lines and mail would go to the hot-seat files; here they are shown.
class PrintingReports final : public ReportPort {
public:
    void Report(const std::string& recipients, const std::string& line) override {
        std::cerr << "report " << Cp1252ToUtf8(recipients) << " " << Cp1252ToUtf8(line) << "\n";
    }
    void SendMail(const std::string& sender, const std::string& recipients, const std::string& subject,
                  const std::vector<std::string>& body) override {
        std::cerr << "mail " << Cp1252ToUtf8(sender) << " -> " << Cp1252ToUtf8(recipients) << ": "
                  << Cp1252ToUtf8(subject) << " (" << body.size() << " lines)\n";
    }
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
    std::vector<std::pair<std::string, Action>> script;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        try {
            script.emplace_back(line, ParseAction(line));
        } catch (const ActionError& e) {
            std::cerr << "cvtool act: line " << number << ": " << e.what() << "\n";
            return 2;
        }
    }

    CCorvane95Doc doc;
    doc.LoadGameFile(files[0]);
    doc.LoadNameFiles(dataDir);
    if (player >= doc.playerCount)
        throw UsageError("player " + std::to_string(player) + " is not in this game (" +
                         std::to_string(doc.playerCount) + " players)");
    SeededRandom random(static_cast<std::uint32_t>(seed));
    PrintingLink link(online);
    PrintingUser user(answer == "yes");
    PrintingReports shown;
    LinkReportPort reports(link, &shown);
    doc.SetRandom(&random);
    doc.SetServerLink(&link);
    doc.SetUserPort(&user);
    doc.localPlayer = static_cast<std::uint8_t>(player);
    RuleContext ctx(doc, reports);

    for (const auto& [text, action] : script) {
        std::cerr << "> " << text << "\n";
        std::cout.flush();
        if (!ApplyAction(ctx, action))
            std::cerr << "refused\n";
        std::cerr.flush();
    }
    std::cout.flush();
    if (out)
        doc.SaveGameFile(*out);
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
     "Actions:\n" +
         ActionVocabularyHelp(),
     Act},
});

} // namespace
} // namespace cvtool
