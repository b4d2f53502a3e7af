// What the lobby tests share: the offscreen application in the game directory, a real corvanet-server
// with its own data, settings of their own, the client's connection logged in as Anna, and a second
// player on a plain socket who sets up games for her.
#pragma once

#include "ui/dialogs/tests/dialog_test_env.h"
#include "ui/dialogs/tests/window_test_helpers.h"

#include "ui/online/online_connection.h"

#include "client/net/lobby_exchanges.h"
#include "client/net/login.h"
#include "game/testing/server_process.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace corvane::test {

inline Identity Player(const std::string& alias) {
    Identity id;
    id.alias = alias;
    id.password = "geheim";
    id.realName = alias + " Muster";
    id.location = "Bremen";
    id.email = "spieler@example.org";
    id.where = "Freunde";
    return id;
}

// Runs `step` on the next modal window of type T, waiting past any other still on its way out.
template <typename T>
void WhenModalIs(std::function<void(T*)> step) {
    WhenModalOpens([step](QWidget* w) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
            step(t);
            return;
        }
        WhenModalIs<T>(step);
    });
}

template <typename T = QWidget>
T* Child(QWidget* parent, const char* name) {
    auto* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

struct OnlineFixture : ::testing::Test {
    OnlineFixture() {
        DialogTestApp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        const std::string dir = (std::filesystem::temp_directory_path() /
                                 ("corvane-lobby-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                    .string();
        server = std::make_unique<ServerProcess>(SERVER, dir, CORVANE_TEST_GAME_DIR,
                                                 std::vector<std::string>{"--password-cost", "minimal"});
        address = "127.0.0.1:" + std::to_string(server->Port());
        EXPECT_TRUE(connection.Open(nullptr, address));
        // Tests do not wait out the retries of a broken connection.
        connection.Socket()->pause = [](std::chrono::milliseconds) {};
        connection.statusText = [this](const QString& text) { statusTexts << text; };
        EXPECT_EQ(LogIn(*connection.Socket(), Player("Anna"), 42, connection.Key()).result,
                  LoginResult::LoggedIn);
        EXPECT_EQ(bert.Connect("127.0.0.1", server->Port()), 0);
        EXPECT_EQ(LogIn(bert, Player("Bert"), 43, connection.Key()).result, LoginResult::LoggedIn);
    }
    ~OnlineFixture() override {
        connection.statusText = nullptr;
        connection.Delete();
    }

    // Bert sets up a game.
    void BertCreates(NewInternetGame game) { ASSERT_EQ(CreateGame(bert, game), "") << game.name; }
    // A quick game on Borelia with the sheet's defaults.
    static NewInternetGame Game(const std::string& name) {
        NewInternetGame g;
        g.name = name;
        g.battlefield = "Borelia";
        return g;
    }

    QTemporaryDir settings;
    std::unique_ptr<ServerProcess> server;
    std::string address;
    OnlineConnection& connection = OnlineConnection::Instance();
    CClientSocket bert;
    QStringList statusTexts;
};

} // namespace corvane::test
