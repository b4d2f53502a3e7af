// cvtool ai end to end: a computer player's turn in a saved game, and a small tournament.
#include "shell_output.h"

#include "game/formats/game_stream.h"
#include "game/model/corvane95_doc.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

using cvtool::test::ShellOutput;
namespace {

namespace fs = std::filesystem;

// Fixture for the computer-player commands: each test gets its own temporary directory, removed
// afterwards, and runs the built cvtool through the Cvtool helper.
class AiCvtoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side from sharing or
        // deleting each other's directory.
        dir_ = fs::temp_directory_path() / ("corvane_ai_cvtool_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Standard output and error; the exit code in code. The shipped maps and names are the data.
    std::string Cvtool(const std::string& arguments) {
        // Standard error is merged into the captured text by 2>&1, so failure messages show up in
        // assertion output. Standard input comes from /dev/null, so any read the tool makes sees
        // end of file instead of waiting.
        const std::string command =
            std::string(CVTOOL) + " " + arguments + " --data " + CORVANE_GAME_DIR + " </dev/null 2>&1";
        return ShellOutput(command, code);
    }

    // Written by every Cvtool call through ShellOutput; it stays -1 until the first call, and
    // ShellOutput sets it to -1 when the pipe cannot be opened.
    int code = -1;
    fs::path dir_;
};

TEST_F(AiCvtoolTest, TurnPlaysASeatAndStoresTheGame) {
    const std::string game = Path("Spiel.Sav");
    Cvtool("local new --map Borelia.Map --players \"Anna,Bert\" " + game);
    ASSERT_EQ(code, 0);
    // The copy is taken before the computer turn, so the second run below starts from exactly the
    // same saved game.
    fs::copy_file(game, Path("Kopie.Sav"));

    // A fixed seed makes the turn's choices repeatable, which the comparison at the end relies on.
    const std::string out = Cvtool("ai turn " + game + " --player 0 --level Schwer --seed 9");
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\nbase\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nbuy "), std::string::npos) << out;
    // Requiring "refused 0" means the turn tried no action that the game rules turned down.
    EXPECT_NE(out.find("refused 0\n"), std::string::npos) << out;
    CCorvane95Doc doc;
    // The game is reloaded from disk, so these checks see only what the command stored: seat 0
    // marked as automated with a base, and seat 1 left human.
    LoadGameFile(doc, game);
    EXPECT_TRUE(doc.PlayerAt(0).IsAutomated());
    EXPECT_TRUE(doc.PlayerAt(0).HasBase());
    EXPECT_FALSE(doc.PlayerAt(1).IsAutomated());

    // The same seed plays the same turn.
    EXPECT_EQ(Cvtool("ai turn " + Path("Kopie.Sav") + " --player 0 --level Schwer --seed 9"), out);
    // Beyond identical output, the two saved files must match byte for byte.
    EXPECT_EQ(test::Slurp(Path("Kopie.Sav")), test::Slurp(game));
}

TEST_F(AiCvtoolTest, TournamentCountsWinsPerLevel) {
    // Two games on one map between the levels Schwer and Zufall, each cut off after at most 12
    // turns, with a fixed seed so the counts below are repeatable.
    const std::string out =
        Cvtool("ai tournament --games 2 --maps Aldrich.Map --levels Schwer,Zufall --max-turns 12 --seed 4");
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("game 2 Aldrich.Map:"), std::string::npos) << out;
    EXPECT_NE(out.find("games 2, average length"), std::string::npos) << out;
    EXPECT_NE(out.find("Schwer: wins 2 of 2"), std::string::npos) << out;
    EXPECT_NE(out.find("Zufall: wins 0 of 2"), std::string::npos) << out;
    // No game may report a refused action.
    EXPECT_EQ(out.find("refused 1"), std::string::npos) << out;
}

TEST_F(AiCvtoolTest, BadArgumentsAreRefusedBeforeAnythingIsPlayed) {
    // Each argument line must be turned down with exit code 2: an unknown level name, a single
    // level, --max-turns 251, and a save file that does not exist.
    for (const char* args : {"ai tournament --maps Aldrich.Map --levels Schwer,Gott",
                             "ai tournament --maps Aldrich.Map --levels Schwer",
                             "ai tournament --maps Aldrich.Map --levels Schwer,Leicht --max-turns 251",
                             "ai turn nirgends.Sav --player 0"}) {
        const std::string out = Cvtool(args);
        EXPECT_EQ(code, 2) << args << "\n" << out;
    }
    // A map that cannot be found is not an argument error: it fails with exit code 1, and the
    // message names the map.
    const std::string out = Cvtool("ai tournament --games 1 --maps Nirgends.Map --levels Schwer,Leicht");
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("Nirgends.Map"), std::string::npos) << out;
}

} // namespace
} // namespace corvane
