// Playing on a real server from a shell: two players with `cvtool online`, one creating the game and
// founding a base, the other joining; three turns go round as both end theirs, and the game is stored.
#include "online_test_support.h"
#include "run_command.h"

#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/rules/base_rules.h"

#include <fstream>

namespace corvane::server {
namespace {

CommandRun Cvtool(const std::string& arguments, const std::string& actions = {}) {
    const std::string script = TestDataDir() + ".actions";
    std::ofstream(script) << actions;
    return RunCommand(std::string(CVTOOL) + " " + arguments + " < " + script);
}

TEST(CvtoolOnline, TwoPlayersPlayATurnFromTheShell) {
    auto server = StartServer();
    const std::string on = " --server 127.0.0.1:" + std::to_string(server->Port());
    const std::string at = on + " --data " + CORVANE_GAME_DIR;
    CCorvane95Doc map;
    LoadMapFile(map, std::string(CORVANE_GAME_DIR) + "/Borelia.Map");
    std::string site;
    for (int y = 0; y < map.height && site.empty(); ++y)
        for (int x = 0; x < map.width && site.empty(); ++x)
            if (CheckBasePlace(map, x, y).allowed)
                site = std::to_string(x) + "," + std::to_string(y);

    const CommandRun anna =
        Cvtool("online play Abend --new Borelia --alias Anna --password geheim --end-turn" + at,
               "cursor " + site + "\nbase\nbuy 14\n");
    EXPECT_EQ(anna.code, 0) << anna.output;
    EXPECT_NE(anna.output.find("Anna has $"), std::string::npos) << anna.output;
    EXPECT_NE(anna.output.find("next turn in"), std::string::npos) << anna.output;

    const CommandRun bert = Cvtool("online play Abend --join --alias Bert --password geheim --end-turn" + at);
    EXPECT_EQ(bert.code, 0) << bert.output;

    const CommandRun games = Cvtool("online games --alias Anna --password geheim" + on);
    EXPECT_EQ(games.code, 0) << games.output;
    EXPECT_NE(games.output.find("Abend,2/6,Borelia,1,Quick18"), std::string::npos) << games.output;

    // Two more turns round: each time Anna finds what she did before, and buys a soldier.
    for (int turn = 1; turn <= 2; ++turn) {
        const CommandRun again =
            Cvtool("online play Abend --alias Anna --password geheim --end-turn" + at, "buy 11\n");
        EXPECT_NE(again.output.find("Abend: turn " + std::to_string(turn) + ", Anna has $"),
                  std::string::npos)
            << again.output;
        EXPECT_NE(again.output.find(" and " + std::to_string(turn + 2) + " objects"), std::string::npos)
            << again.output;
        const CommandRun bertAgain =
            Cvtool("online play Abend --alias Bert --password geheim --end-turn" + at);
        EXPECT_EQ(bertAgain.code, 0) << bertAgain.output;
    }
    const std::string saved = TestDataDir() + ".Sav";
    const CommandRun third = Cvtool("online play Abend --alias Anna --password geheim --save " + saved + at);
    EXPECT_NE(third.output.find("Abend: turn 3, Anna has $"), std::string::npos) << third.output;
    EXPECT_NE(third.output.find(" and 4 objects"), std::string::npos) << third.output;
    CCorvane95Doc fetched;
    LoadGameFile(fetched, saved);
    EXPECT_EQ(fetched.turnNumber, 3);

    const CommandRun wrong = Cvtool("online games --alias Anna --password falsch" + on);
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(server->Log().find("geheim"), std::string::npos);
}

// Computer players online: `cvtool online bot` plays each account's turns in the games that wait for
// them, through the server, until the game has gone round twice; both bots founded their bases and
// built up, and no rule refused them anything.
TEST(CvtoolOnline, BotsPlayTheirTurnsThroughTheServer) {
    auto server = StartServer();
    const std::string on = " --server 127.0.0.1:" + std::to_string(server->Port());
    const std::string at = on + " --data " + CORVANE_GAME_DIR;
    ASSERT_EQ(Cvtool("online play Nacht --new Aldrich --alias Anna --password geheim --end-turn" + at).code,
              0);
    ASSERT_EQ(Cvtool("online play Nacht --join --alias Bert --password geheim --end-turn" + at).code, 0);

    auto bot = [&](const std::string& who) {
        return Cvtool("online bot --alias " + who + " --password geheim" + at);
    };
    for (int turn = 1; turn <= 2; ++turn) {
        const CommandRun anna = bot("Anna --level Schwer");
        const CommandRun bert = bot("Bert --level Leicht");
        for (const CommandRun& run : {anna, bert}) {
            EXPECT_EQ(run.code, 0) << run.output;
            EXPECT_NE(run.output.find("Nacht: turn " + std::to_string(turn) + " played ("), std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find(" 0 refused)"), std::string::npos) << run.output;
        }
    }
    // Anna has moved in the third turn; until Bert has, her bot finds nothing to do.
    EXPECT_NE(bot("Anna --level Schwer").output.find("Nacht: turn 3 played ("), std::string::npos);
    EXPECT_NE(bot("Anna --level Schwer").output.find("no game waits for a turn"), std::string::npos);

    const std::string saved = TestDataDir() + ".Sav";
    ASSERT_EQ(Cvtool("online play Nacht --alias Anna --password geheim --save " + saved + at).code, 0);
    CCorvane95Doc fetched;
    LoadGameFile(fetched, saved);
    EXPECT_EQ(fetched.turnNumber, 3);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(fetched.PlayerAt(p).HasBase()) << p;
        int units = 0;
        for (const auto& o : fetched.objects)
            units += o.owner == p && o.Kind() == ObjectKind::Unit;
        EXPECT_GT(units, 1) << p;
    }
}

} // namespace
} // namespace corvane::server
