// What the online tests share: a real server on a fresh data directory, with the cheapest password
// cost so that logging in many times stays quick.
#pragma once

#include "game/testing/server_process.h"
#include "server/testing/scripted_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvane::server {

using test::ServerProcess;

inline std::string TestDataDir() {
    return (std::filesystem::temp_directory_path() /
            ("corvanet-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
        .string();
}

inline std::unique_ptr<ServerProcess> StartServer(std::vector<std::string> extra = {}, bool keepData = false,
                                                  const std::string& dataDir = TestDataDir()) {
    extra.insert(extra.begin(), {"--password-cost", "minimal"});
    return std::make_unique<ServerProcess>(SERVER, dataDir, CORVANE_GAME_DIR, extra, keepData);
}

// "NEWGAME" with the sheet's defaults for a quick game of up to six players.
inline std::string NewQuickGame(const std::string& name, const std::string& battlefield = "Borelia",
                                int minPlayers = 2, const std::string& password = "None") {
    return "NEWGAME " + name + "," + battlefield + ",6," + std::to_string(minPlayers) + ",1," + password +
           ",18,0,0,0,0,0,0,0,0,0,29,35,43";
}

// Anna creates the quick game "Abend" on Borelia and Bert joins it, each on his own connection. Call it
// inside ASSERT_NO_FATAL_FAILURE.
inline void TwoPlayersInAbend(ScriptedClient& anna, ScriptedClient& bert) {
    ASSERT_EQ(anna.LogIn("Anna", "geheim"), "OK");
    ASSERT_EQ(bert.LogIn("Bert", "geheim"), "OK");
    ASSERT_EQ(anna.Request(NewQuickGame("Abend")), "OK");
    ASSERT_EQ(bert.Request("JOINGAME Abend,None"), "OK");
}

} // namespace corvane::server
