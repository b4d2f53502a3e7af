// cvtool act and cvtool path end to end: a small saved game, actions on standard input, and what
// comes out on standard output (the wire) and standard error (the player).
#include "shell_output.h"

#include "game/formats/game_stream.h"
#include "game/model/corvane95_doc.h"
#include "game/play/action_vocabulary.h"
#include "protocol/object_records.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

using cvtool::test::ShellOutput;
namespace {

namespace fs = std::filesystem;

// Runs the built cvtool binary end to end through the shell. The ActTest fixture writes a small
// two-player saved game into a per-process temporary directory. Each run takes its standard input
// from a file, and its exit code, standard output and standard error are collected into a
// CvtoolRun. The act tests read wire messages from standard output and the printing player's lines
// from standard error, then often reload the written game to check its state; the path test parses
// the JSON that "cvtool path" prints. The last test checks the action vocabulary directly, without
// the binary.
struct CvtoolRun {
    int code;
    std::string out;
    std::string err;
};

class ActTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent test processes apart, and SetUp with
        // TearDown gives each test a fresh directory.
        dir_ = fs::temp_directory_path() / ("corvane_act_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Player 0 "Adler" has no base yet; player 1 "Kranich" holds a base, a city and a soldier.
        CCorvane95Doc doc;
        // A fixed seed makes the generated game the same on every run.
        SeededRandom random(3);
        doc.NewGame(1000, random);
        doc.CreateMap({.width = 48, .height = 48}, random);
        // Every tile is made terrain 0, so routes and costs do not depend on the random map.
        for (auto& t : doc.tiles)
            t = 0;
        doc.SetMapPath("Borelia.Map");
        doc.playerCount = 2;
        doc.players[0].Reset("Adler", 1000);
        doc.players[1].Reset("Kranich", 1000);
        doc.players[1].SetStatus(kStatusBaseEstablished);
        doc.turnNumber = 6;
        // Player 1's objects are created first and so take ids 1 (the base at 40,40) and 2 (the
        // type 11 unit at 30,12), which the tests below rely on.
        Unit& base = CreateUnit(doc, 1, 3, 40, 40);
        (void)base;
        CreateUnit(doc, 1, 11, 30, 12);
        SaveGameFile(doc, Path("game.Sav"));
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // cvtool act reads the city names from the data directory; cvtool path needs none.
    CvtoolRun Cvtool(const std::string& arguments, const std::string& input = "") {
        // Input always comes from a file, even an empty one, so the tool never reads the terminal.
        std::ofstream(Path("in.txt")) << input;
        // Only act commands get --data, since only they read city names from the data directory.
        const std::string data =
            arguments.starts_with("act ") ? std::string(" --data ") + CORVANE_DATA_DIR : "";
        // Standard error goes to err.txt and is read back after the run, alongside the standard
        // output that ShellOutput returns.
        const std::string command =
            std::string(CVTOOL) + " " + arguments + data + " <" + Path("in.txt") + " 2>" + Path("err.txt");
        int code = 0;
        std::string out = ShellOutput(command, code);
        std::ifstream errIn(Path("err.txt"));
        std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
        return {code, out, err};
    }

    // A final newline adds no empty entry, so the sizes checked below count whole lines.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }

    fs::path dir_;
};

TEST_F(ActTest, OnlineBaseBuyRoadAndFlagPrintTheWire) {
    // The script places the cursor at 10,10, founds a base, buys unit type 13, selects it, steps
    // east, builds a road and plants a flag.
    const auto r = Cvtool("act " + Path("game.Sav") + " --player 0 --online --out " + Path("after.Sav"),
                          "cursor 10,10\nbase\nbuy 13\nselect\nstep e\nroad\nflag\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    // Ids 1 and 2 are player 1's; the base gets 3, the bulldozer 4, the flag 5.
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[1], "UPDSTAT Adler,1,50,0,0");
    EXPECT_EQ(lines[2], "BUYUNIT 4,13,10,10");
    EXPECT_TRUE(lines[3].starts_with("UPDUNIT U ")); // the step
    EXPECT_TRUE(lines[4].starts_with("BUYROAD 11,10,"));
    EXPECT_EQ(lines[5], "BUYUNIT 5,10,11,10");
    EXPECT_TRUE(lines[6].starts_with("UPDUNIT U "));

    // The base record as hex: the header, then id 3, type 3, owner 0, x 10, y 10.
    EXPECT_EQ(lines[0].substr(10, 20 + 12), "555044554e49540d0a5503000300"
                                            "0a0a");

    EXPECT_NE(r.err.find("ask 61314 Soll die Basis hier errichtet werden? -> yes"), std::string::npos);
    EXPECT_NE(r.err.find("sound ETABLIR.WAV"), std::string::npos);
    EXPECT_NE(r.err.find("dialog base 3"), std::string::npos);
    EXPECT_NE(r.err.find("status 62235 Straßenabschnitt gebaut!"), std::string::npos);

    // The game written by --out is reloaded to check that the effects reached the file and not
    // just the wire.
    CCorvane95Doc after;
    LoadGameFile(after, Path("after.Sav"));
    EXPECT_TRUE(after.players[0].HasBase());
    EXPECT_EQ(after.players[0].Money(), 225 - 25 - 2 - 6); // a new player's $225
    EXPECT_EQ(after.objects.Size(), 5u);
}

TEST_F(ActTest, OfflineSendsNothingAndReportsGoToStandardError) {
    // The first base at 28,12 lies beside Kranich's unit at 30,12 and is refused; the second, at
    // 10,10, goes ahead.
    const auto r = Cvtool("act " + Path("game.Sav") + " --player 0",
                          "cursor 28,12\nbase\ncursor 10,10\nbase\nbuy 12\nselect\nstep e\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("message 61313 Hier können Sie Ihre Basis nicht errichten.\\nDas ist zu nahe an "
                         "feindlichen Einheiten"),
              std::string::npos);
    EXPECT_NE(r.err.find("refused"), std::string::npos);
}

// A goto beyond the moves left stands beside the stored game, and 'local endturn' walks it on.
TEST_F(ActTest, AGotoBeyondTheTurnStandsBesideTheStoredGame) {
    const auto r = Cvtool("act " + Path("game.Sav") + " --player 1 --out " + Path("on.Sav"),
                          "cursor 30,12\nselect\ngoto 46,12\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream routes(Path("on.Sav.Routes"));
    std::string line;
    ASSERT_TRUE(std::getline(routes, line)) << r.err;
    EXPECT_TRUE(line.ends_with(" 46 12")) << line;
    // Each routes line starts with the unit's id, which stoi reads up to the first space.
    const std::uint16_t soldier = static_cast<std::uint16_t>(std::stoi(line));
    auto soldierX = [&] {
        CCorvane95Doc doc;
        LoadGameFile(doc, Path("on.Sav"));
        const GameObject* o = doc.objects.FindById(soldier);
        return o ? static_cast<int>(o->x) : -1;
    };
    const int before = soldierX();
    ASSERT_GT(before, 30);
    for (int turn = 0; turn < 2; ++turn) // Adler, then Kranich's turn start
        ASSERT_EQ(Cvtool("local endturn " + Path("on.Sav")).code, 0);
    EXPECT_GT(soldierX(), before);
}

TEST_F(ActTest, AnsweringNoAndWar) {
    // --answer no makes the printing player decline the base question, so nothing is founded or
    // sent.
    auto r = Cvtool("act " + Path("game.Sav") + " --player 0 --answer no --online", "cursor 10,10\nbase\n");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("-> no\nrefused"), std::string::npos);

    // Player 1's soldier walks two grass cells (its four moves); player 0 has no base to offer peace to.
    r = Cvtool("act " + Path("game.Sav") + " --player 1 --online --seed 5",
               "select 2\ngoto 32,12\noffer 0 50\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_TRUE(lines[1].starts_with("UPDUNIT U "));
    // On standard error the refusal follows the echoed action line "> offer 0 50".
    EXPECT_NE(r.err.find("> offer 0 50\nrefused"), std::string::npos);
}

TEST_F(ActTest, TheSeedPinsTheFortunesOfAFight) {
    // Adler's soldier beside Kranich's: war is declared, then the fight's outcome is drawn.
    CCorvane95Doc doc;
    LoadGameFile(doc, Path("game.Sav"));
    // The new unit at 29,12 stands beside Kranich's unit at 30,12, the cell the script attacks.
    Unit& tank = CreateUnit(doc, 0, 11, 29, 12);
    SaveGameFile(doc, Path("fight.Sav"));
    const std::string script = "select " + std::to_string(tank.id) + "\nattack 30,12\nattack 30,12\n";
    auto fight = [&](int seed) {
        return Cvtool("act " + Path("fight.Sav") + " --player 0 --online --seed " + std::to_string(seed),
                      script);
    };
    const auto first = fight(11);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("ATTACK "), std::string::npos) << first.out << first.err;
    const auto again = fight(11);
    // Equal seeds must give identical standard output and standard error.
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
}

TEST_F(ActTest, OfflineReportsAreShownAndWrittenForTheHotSeatPlayers) {
    // Adler's soldier attacks Kranich's in a local game: Kranich hears of it at his next turn.
    CCorvane95Doc doc;
    LoadGameFile(doc, Path("game.Sav"));
    Unit& soldier = CreateUnit(doc, 0, 11, 29, 12);
    SaveGameFile(doc, Path("local.Sav"));
    const auto r = Cvtool("act " + Path("local.Sav") + " --player 0 --seed 11",
                          "select " + std::to_string(soldier.id) + "\nattack 30,12\nattack 30,12\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const auto shown = r.err.find("report Kranich IDS_UNITATTACKED,11,");
    ASSERT_NE(shown, std::string::npos) << r.err;
    // "report Kranich " is 15 characters long, so the slice runs from IDS_UNITATTACKED to the end
    // of that line.
    const std::string line = r.err.substr(shown + 15, r.err.find('\n', shown) - shown - 15);

    std::ifstream in(Path("local.Sav.Report.Kranich"), std::ios::binary);
    ASSERT_TRUE(in) << "no report file for Kranich";
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The report file ends each line with CR LF.
    EXPECT_NE(file.find(line + "\r\n"), std::string::npos) << file;
    EXPECT_FALSE(fs::exists(Path("local.Sav.Report.Adler"))) << "the attacker gets no report";

    // Online the line goes to the server, never to a file.
    fs::remove(Path("local.Sav.Report.Kranich"));
    const auto online = Cvtool("act " + Path("local.Sav") + " --player 0 --online --seed 11",
                               "select " + std::to_string(soldier.id) + "\nattack 30,12\nattack 30,12\n");
    ASSERT_EQ(online.code, 0) << online.err;
    EXPECT_NE(online.out.find("REPORT Kranich,IDS_UNITATTACKED,11,"), std::string::npos) << online.out;
    EXPECT_FALSE(fs::exists(Path("local.Sav.Report.Kranich")));
}

TEST_F(ActTest, ABadLineStopsEverythingBeforeItStarts) {
    // The third line does not parse, so the whole script is rejected with exit code 2 before any
    // action runs: no wire output and no out file.
    const auto r = Cvtool("act " + Path("game.Sav") + " --player 0 --online --out " + Path("x.Sav"),
                          "cursor 10,10\nbase\nbuy eleven\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 3: 'eleven' is not a number for TYPE"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("x.Sav")));
    // Slot 5 lies beyond the game's two players and is a usage error (code 2); a saved game that
    // does not exist fails at load with code 1.
    EXPECT_EQ(Cvtool("act " + Path("game.Sav") + " --player 5", "").code, 2);
    EXPECT_EQ(Cvtool("act " + Path("missing.Sav") + " --player 0", "").code, 1);
}

TEST_F(ActTest, PathPrintsRouteCostAndTime) {
    // Unit 2 stands at 30,12; the route lists the cells from the first step to the target, four of
    // them to reach 34,14.
    const auto r = Cvtool("path " + Path("game.Sav") + " --unit 2 --to 34,14");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["found"]);
    EXPECT_EQ(j["cost"], 8);
    EXPECT_EQ(j["route"].size(), 4u);
    EXPECT_EQ(j["route"].back(), nlohmann::json::array({34, 14}));
    EXPECT_EQ(j["movesLeft"], 4);
    EXPECT_TRUE(j["microseconds"].is_number());
    // An unknown unit is a runtime error and exits with code 1; an absent --to is a usage error
    // and exits with code 2.
    EXPECT_EQ(Cvtool("path " + Path("game.Sav") + " --unit 99 --to 1,1").code, 1);
    EXPECT_EQ(Cvtool("path " + Path("game.Sav") + " --unit 2").code, 2);
}

TEST(ActionVocabulary, EveryVerbFormatsAndParsesBack) {
    const char* lines[] = {"cursor 3,4",   "move nw",
                           "select",       "select 17",
                           "escape",       "enter",
                           "step s",       "goto 9,8",
                           "next",         "stay",
                           "hold",         "sell",
                           "undo",         "attackmode",
                           "attack 5,6",   "base",
                           "buy 22",       "buy 31 4,5",
                           "flag",         "road",
                           "radar",        "bank 7",
                           "fort 7",       "factory 7",
                           "farm 7",       "research 7 navy",
                           "discovered 7", "minefactory 8",
                           "load 8 9",     "unload 8 9",
                           "assign 8 9",   "offer 2 40",
                           "accept 2",     "reject 2",
                           "ack 2",        "turn",
                           "resend"};
    for (const char* line : lines)
        EXPECT_EQ(FormatAction(ParseAction(line)), line);
    for (const char* bad :
         {"", "jump", "cursor 3", "cursor 3,x", "move up", "research 7 space", "stay now", "offer 2"})
        EXPECT_THROW(ParseAction(bad), ActionError) << bad;
}

} // namespace
} // namespace corvane
