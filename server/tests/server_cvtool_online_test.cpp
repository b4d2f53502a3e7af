// Playing on a real server from a shell: two players with `cvtool online`, one creating the game and
// founding a base, the other joining; when both have ended their turn the quick game moves on.
#include "online_test_support.h"

#include "game/formats/map_file.h"
#include "game/rules/base_rules.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace corvane::server {
namespace {

struct Played {
    int code;
    std::string output;
};

Played Cvtool(const std::string& arguments, const std::string& actions = {}) {
    const std::string script = TestDataDir() + ".actions";
    std::ofstream(script) << actions;
    const std::string command = std::string(CVTOOL) + " " + arguments + " < " + script + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe))
        output.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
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

    const Played anna =
        Cvtool("online play Abend --new Borelia --alias Anna --password geheim --end-turn" + at,
               "cursor " + site + "\nbase\nbuy 14\n");
    EXPECT_EQ(anna.code, 0) << anna.output;
    EXPECT_NE(anna.output.find("Anna has $"), std::string::npos) << anna.output;
    EXPECT_NE(anna.output.find("next turn in"), std::string::npos) << anna.output;

    const Played bert = Cvtool("online play Abend --join --alias Bert --password geheim --end-turn" + at);
    EXPECT_EQ(bert.code, 0) << bert.output;

    const Played games = Cvtool("online games --alias Anna --password geheim" + on);
    EXPECT_EQ(games.code, 0) << games.output;
    EXPECT_NE(games.output.find("Abend,2/6,Borelia,1,Quick18"), std::string::npos) << games.output;

    // Anna's second turn: her base and truck are there on the server.
    const Played again = Cvtool("online play Abend --alias Anna --password geheim" + at);
    EXPECT_NE(again.output.find("Abend: turn 1, Anna has $"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find(" and 2 objects"), std::string::npos) << again.output;

    const Played wrong = Cvtool("online games --alias Anna --password falsch" + on);
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(server->Log().find("geheim"), std::string::npos);
}

} // namespace
} // namespace corvane::server
