// cvtool local and cvtool report translate end to end: a hot-seat game created on a map file, turns
// ended, mail sent, and what the players are shown.
#include "shell_output.h"

#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_doc.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

using cvtool::test::ShellOutput;
namespace {

namespace fs = std::filesystem;

// Each test gets a scratch directory holding a 32 by 32 map, Flach.Map, made by CreatePinnedMap.
// The Cvtool helper feeds its input text through a file on standard input and discards standard
// error.
class LocalCvtoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("corvane_local_cvtool_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        CCorvane95Map map;
        test::CreatePinnedMap(map, {.width = 32, .height = 32});
        SaveMapFile(map, Path("Flach.Map"));
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Standard output; the exit code in code.
    std::string Cvtool(const std::string& arguments, const std::string& input = "") {
        // The input file is rewritten on every call, so a call without input reads an empty file
        // rather than text left over from an earlier call.
        std::ofstream(Path("in.txt")) << input;
        const std::string command = std::string(CVTOOL) + " " + arguments + " --data " + CORVANE_DATA_DIR +
                                    " <" + Path("in.txt") + " 2>/dev/null";
        return ShellOutput(command, code);
    }

    int code = -1;
    fs::path dir_;
};

TEST_F(LocalCvtoolTest, HotSeatGameAcrossARoundWithMail) {
    const std::string game = Path("Spiel.Sav");
    // The names are given as "anna, Bert", and the output must show Anna, capitalised and without
    // the space, as the first player.
    auto out = Cvtool("local new --map " + Path("Flach.Map") + " --players \"anna, Bert\" " + game);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("message 63100 Kommandant Anna, Sie sind jetzt an der Reihe!"), std::string::npos)
        << out;
    EXPECT_NE(out.find("turn 0, player 0 Anna, money 225"), std::string::npos) << out;

    out = Cvtool("local endturn " + game);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("turn 0, player 1 Bert"), std::string::npos) << out;

    // The recipient is named in lower case and resolved to the player Anna. The body comes from
    // standard input, and the mail is stored beside the save as Spiel.Sav.Anna.
    out = Cvtool("local mail " + game + " --to anna --subject Angebot", "Frieden?\n");
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out, "mail to Anna\n");
    EXPECT_TRUE(fs::exists(game + ".Anna"));

    out = Cvtool("local endturn " + game);
    ASSERT_EQ(code, 0) << out;
    // At the start of the next round, Anna sees yesterday's income of 25, which takes her money
    // from 225 to 250, together with Bert's mail.
    EXPECT_NE(out.find("report Gestern: cities 25, mines 0, total 25"), std::string::npos) << out;
    EXPECT_NE(out.find("mail From: Bert\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Subject: Angebot\n  Frieden?\n"), std::string::npos) << out;
    EXPECT_NE(out.find("turn 1, player 0 Anna, money 250"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(game + ".Anna")) << "mail is deleted once shown";

    out = Cvtool("local preview " + game);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("report Erwartetes Einkommen heute"), std::string::npos) << out;

    // Without --players the command must fail and must not create the save file.
    Cvtool("local new --map " + Path("Flach.Map") + " " + Path("x.Sav"));
    EXPECT_NE(code, 0) << "--players is required";
    EXPECT_FALSE(fs::exists(Path("x.Sav")));
}

TEST_F(LocalCvtoolTest, SuggestedNamesForACount) {
    // A bare count of 3 with --alias wotan names seat 0 Wotan. The other seats get suggested
    // names, and seats 1 and 2 must be non-empty and different.
    const auto out =
        Cvtool("local new --map " + Path("Flach.Map") + " --players 3 --alias wotan " + Path("n.Sav"));
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Kommandant Wotan, Sie sind jetzt an der Reihe!"), std::string::npos) << out;
    CCorvane95Doc doc;
    LoadGameFile(doc, Path("n.Sav"));
    EXPECT_EQ(doc.playerCount, 3);
    EXPECT_FALSE(doc.players[1].Name().empty());
    EXPECT_NE(doc.players[1].Name(), doc.players[2].Name());
}

TEST_F(LocalCvtoolTest, AMapNameIsTheGameDirectorysThenTheCurrentDirectorys) {
    // Run elsewhere, without --data: the game directory is cvtool's own, where the shipped maps lie.
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    CCorvane95Map flat;
    test::CreatePinnedMap(flat, {.width = 32, .height = 32});
    SaveMapFile(flat, (elsewhere / "Borelia.Map").string()); // the game directory's wins
    // Borelia.Map here has the shipped name but the flat map's width, while Eigen.Map exists only
    // in this directory.
    SaveMapFile(flat, (elsewhere / "Eigen.Map").string());   // only here
    CCorvane95Map shipped;
    LoadMapFile(shipped, std::string(CORVANE_GAME_DIR) + "/Borelia.Map");
    // The two maps must differ in width, so the width of the loaded game shows which map file was
    // used.
    ASSERT_NE(shipped.width, flat.width);

    struct Case {
        std::string map;
        int code;
        int width;
    };
    // A bare shipped name resolves to the game directory's file even when a file of that name sits
    // in the current directory. A name found only locally, or given as an absolute path, uses that
    // file. A missing name exits with 1.
    for (const Case& c : {Case{"Borelia.Map", 0, shipped.width}, Case{"Eigen.Map", 0, flat.width},
                          Case{(elsewhere / "Eigen.Map").string(), 0, flat.width}, Case{"Fehlt.Map", 1, 0}}) {
        const std::string game = (elsewhere / "g.Sav").string();
        fs::remove(game);
        // cd makes relative names resolve against elsewhere. Leaving out --data makes cvtool use
        // its own directory as the game directory.
        const std::string command = "cd " + elsewhere.string() + " && " + CVTOOL + " local new --map " +
                                    c.map + " --players Anna,Bert g.Sav >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.map;
        if (c.code != 0) {
            EXPECT_FALSE(fs::exists(game)) << c.map;
            continue;
        }
        CCorvane95Doc doc;
        LoadGameFile(doc, game);
        EXPECT_EQ(doc.width, c.width) << c.map;
        // The game stores only the map's file name, even when it was given as an absolute path.
        EXPECT_EQ(doc.MapPath(), fs::path(c.map).filename().string()) << c.map;
    }
}

TEST_F(LocalCvtoolTest, ReportTranslate) {
    // Each input line is either a message key with comma-separated arguments, which is translated,
    // or plain text such as "Hallo", which passes through unchanged.
    const auto out = Cvtool("report translate", "IDS_UNITATTACKED,21,3\nIDS_CITYNUKED,Kieselau\nHallo\n");
    ASSERT_EQ(code, 0);
    EXPECT_EQ(
        out, "Striker angegriffen! 3 Einheit(en) vernichtet.\nDie Stadt Kieselau wurde ATOMISIERT!\nHallo\n");
}

// The scripted hot-seat flow answers a peace offer at the offered player's turn start, and the offerer
// takes note at his: the treaty stands on both sides.
TEST_F(LocalCvtoolTest, APeaceOfferIsAnsweredAtTheNextTurnStart) {
    const std::string game = Path("Frieden.Sav");
    Cvtool("local new --map " + Path("Flach.Map") + " --players \"Anna,Bert\" " + game);
    ASSERT_EQ(code, 0);
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, game);
        doc.players[0].SetRelationTo(1, Relation::PeaceOffer); // Anna offers, as the peace dialog does
        doc.players[0].SetAmountTo(1, 40);
        SaveGameFile(doc, game);
    }
    // --answer yes answers the offer prompt that Bert sees at the start of his turn.
    auto out = Cvtool("local endturn --answer yes " + game);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("ask 63125 Kommandant Anna bietet Ihnen einen Friedensvertrag an."), std::string::npos)
        << out;
    // Ending Bert's turn brings Anna's turn start, where her side of the treaty is taken note of.
    out = Cvtool("local endturn " + game);
    ASSERT_EQ(code, 0) << out;

    CCorvane95Doc doc;
    LoadGameFile(doc, game);
    EXPECT_EQ(doc.players[0].RelationTo(1), Relation::PeaceTreaty);
    EXPECT_EQ(doc.players[1].RelationTo(0), Relation::PeaceTreaty);
    // The 40 that Anna set toward Bert appears as Bert's amount toward Anna.
    EXPECT_EQ(doc.players[1].AmountTo(0), 40);
}

} // namespace
} // namespace corvane
