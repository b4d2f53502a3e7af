// The client plays a Quick game on the real corvanet-server: Anna in the client's own windows, Bert
// with `cvtool online`. Three turns go round; then the server is killed in the middle of Anna's turn and
// started again, the client offers the reconnect, resumes, and the server's game holds every action.
// With CORVANE_SHOTS set to a folder, pictures of the main window and of every window answered are
// saved there.
#include "../../tests/modal_answerer.h"

#include "game/testing/server_process.h"

#include "base/text_encoding.h"
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "game/model/unit_types.h"
#include "game/play/base_commands.h"
#include "game/rules/base_rules.h"
#include "ui/client_graphics.h"
#include "ui/game_commands.h"
#include "ui/online/identity_settings.h"
#include "ui/online/online_commands.h"
#include "ui/online/online_connection.h"
#include "ui/rules_actions.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

using test::Answerer;

QApplication& App() {
    static int argc = 1;
    static char name[] = "online_play_test";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    return *new QApplication(argc, argv);
}

// Lets the event loop run until the condition holds (or a generous bound passes).
template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 20000) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (condition())
            return true;
        QTest::qWait(10);
    }
    return condition();
}

struct CommandRun {
    int code;
    std::string output;
};

CommandRun Cvtool(const std::string& arguments, const std::string& actions, const std::string& scratch) {
    const std::string script = scratch + "/actions.txt";
    std::ofstream(script) << actions;
    const std::string command = std::string(CVTOOL) + " " + arguments + " < " + script + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

// The first cell of the battlefield where a base may stand, counted from a corner.
std::pair<int, int> BaseSite(bool fromEnd) {
    CCorvane95Doc map;
    LoadMapFile(map, std::string(CORVANE_GAME_DIR) + "/Borelia.Map");
    for (int i = 0; i < map.width * map.height; ++i) {
        const int cell = fromEnd ? map.width * map.height - 1 - i : i;
        const int x = cell % map.width, y = cell / map.width;
        if (x > 2 && y > 2 && x < map.width - 3 && y < map.height - 3 && CheckBasePlace(map, x, y).allowed)
            return {x, y};
    }
    return {-1, -1};
}

class OnlinePlay : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        UseSecretStore(false); // the test's password stays in its own settings, never in a real keyring
        QDir::setCurrent(QStringLiteral(CORVANE_GAME_DIR));
        if (!Graphics().sprites.AnyCut())
            Graphics().EnsureLoaded();
        server = std::make_unique<test::ServerProcess>(SERVER, DataDir(), CORVANE_GAME_DIR);
        // Anna's identity is complete, so the login goes straight to the server.
        WriteAlias("Anna");
        WritePassword("geheim");
        WriteRealName("Anna Berger");
        WriteContact("anna@example.org", "Bonn", "Freunde");
        PointAtServer();
        shots = qEnvironmentVariable("CORVANE_SHOTS");
        if (!shots.isEmpty()) {
            shots += QStringLiteral("/online");
            QDir().mkpath(shots);
        }
    }
    void TearDown() override {
        popups.reset();
        client.reset();
        OnlineConnection::Instance().Delete();
        OnlineConnection::Instance().askReconnect = nullptr;
    }

    std::string DataDir() const { return scratch.path().toStdString() + "/server"; }
    void PointAtServer() { WriteServerSetting("127.0.0.1:" + std::to_string(server->Port()), 1024); }
    std::string Bert(const std::string& options, const std::string& actions = {}) {
        const CommandRun run =
            Cvtool("online play Abend --alias Bert --password geheim --data " CORVANE_GAME_DIR
                   " --server 127.0.0.1:" +
                       std::to_string(server->Port()) + " " + options,
                   actions, scratch.path().toStdString());
        EXPECT_EQ(run.code, 0) << run.output;
        return run.output;
    }
    // Anna in the lobby, as a player goes about it: "Abend" among the games she may join is joined
    // through its details; once it is among her own she plays it when the test lets her, else she
    // closes the lobby. Each lobby is looked at again whenever its lists change.
    bool DriveLobby(Answerer& answerer, QWidget& w) {
        const auto click = [](QWidget& window, const char* name) {
            if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name)))
                QTimer::singleShot(0, b, &QPushButton::click);
        };
        if (w.objectName() == QStringLiteral("GameDetails")) {
            auto* join = w.findChild<QPushButton*>(QStringLiteral("join"));
            if (!join || !join->isVisible())
                return false; // the details of a game in play: looked at and closed
            if (drivenDetails == &w)
                return true;
            drivenDetails = &w;
            answerer.Shot(w, QStringLiteral("details"));
            click(w, "join");
            return true;
        }
        if (w.objectName() != QStringLiteral("Lobby"))
            return false;
        auto* mine = w.findChild<QTreeWidget*>(QStringLiteral("myGames"));
        auto* all = w.findChild<QTreeWidget*>(QStringLiteral("allGames"));
        QString state = mayPlay ? QStringLiteral("play|") : QStringLiteral("wait|");
        for (QTreeWidget* list : {mine, all}) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                state += list->topLevelItem(i)->text(0) + u',';
            state += u'|';
        }
        if (drivenLobby == &w && state == lobbyState)
            return true; // nothing new yet
        drivenLobby = &w;
        lobbyState = state;
        answerer.Shot(w, QStringLiteral("lobby"));
        if (const auto own = mine->findItems(QStringLiteral("Abend"), Qt::MatchExactly); !own.isEmpty()) {
            mine->setCurrentItem(own.front());
            click(w, mayPlay ? "play" : "close");
        } else if (const auto open = all->findItems(QStringLiteral("Abend"), Qt::MatchExactly);
                   !open.isEmpty()) {
            all->setCurrentItem(open.front());
            click(w, "join");
        } else {
            click(w, "close");
        }
        return true;
    }
    void DriveTheLobby(Answerer& answerer) {
        answerer.drive = [this, &answerer](QWidget& w) { return DriveLobby(answerer, w); };
    }
    // Bert makes the quick game "Abend" on Borelia, founds his base and ends his first turn.
    void BertsGameWithABase() {
        const auto [x, y] = BaseSite(true);
        Bert("--new Borelia --end-turn",
             "cursor " + std::to_string(x) + "," + std::to_string(y) + "\nbase\n");
    }
    // Anna's client: the main window, every window answered or driven, and her login.
    CMainFrame& StartClient() {
        client = std::make_unique<CMainFrame>();
        client->resize(1280, 900);
        client->show();
        popups = std::make_unique<Answerer>(*client, shots);
        DriveTheLobby(*popups);
        Connect(*client);
        return *client;
    }
    // Anna logs in through the connect command; the lobby that follows is driven as above.
    void Connect(CMainFrame& frame) {
        lobbyState.clear();
        ASSERT_TRUE(frame.RunCommand(cmd::kConnect));
        ASSERT_TRUE(WaitFor([] { return OnlineConnection::Instance().LoggedIn(); }));
        ASSERT_TRUE(WaitFor([this] { return !lobbyState.isEmpty() && !QApplication::activeModalWidget(); }));
    }
    // Anna's game from the lobby's "&Spielen": the window stands and its turn has started.
    CChildFrame* OpenAbend(CMainFrame& frame) {
        mayPlay = true;
        frame.RunCommand(cmd::kGames);
        CChildFrame* child = nullptr;
        WaitFor([&] {
            child = frame.Online().Game();
            return child && child->OnlineFlag() == 2;
        });
        mayPlay = false;
        return child && child->OnlineFlag() == 2 ? child : nullptr;
    }
    // "Zug b&eenden": "NEXTTURN", the question answered Yes, the window closed with "SAVEGAME".
    void EndTurn(CMainFrame& frame) {
        ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
        ASSERT_TRUE(WaitFor([&frame] { return frame.Online().Game() == nullptr; }));
        EXPECT_EQ(OnlineConnection::Instance().State(), ConnectionState::LoggedIn);
    }

    QTemporaryDir config, scratch;
    std::unique_ptr<test::ServerProcess> server;
    QString shots;
    bool mayPlay = false;
    QPointer<QWidget> drivenLobby, drivenDetails;
    QString lobbyState;
    std::unique_ptr<CMainFrame> client;
    std::unique_ptr<Answerer> popups; // every window that pops up, answered
};

TEST_F(OnlinePlay, ThreeTurnsOfAQuickGameWithTheClientAndCvtool) {
    BertsGameWithABase();
    CMainFrame& frame = StartClient();
    EXPECT_EQ(frame.findChild<QStatusBar*>()->findChildren<QLabel*>().at(1)->text(),
              QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(frame.Action(cmd::kFileNew)->isEnabled()); // the games are the server's now

    const auto [ax, ay] = BaseSite(false);
    for (int turn = 0; turn < 3; ++turn) {
        CChildFrame* child = OpenAbend(frame);
        ASSERT_NE(child, nullptr) << "turn " << turn;
        EXPECT_EQ(OnlineConnection::Instance().State(), ConnectionState::InGame);
        EXPECT_EQ(child->GameTitle(), QStringLiteral("Abend"));
        CCorvane95Doc& doc = child->Document();
        PlaySession& ctx = child->Rules().Context();
        if (turn == 0) {
            child->View().CentreOn(ax, ay);
            ASSERT_TRUE(frame.RunCommand(cmd::kEstablishBase));
            ASSERT_TRUE(WaitFor([&] { return doc.players[doc.localPlayer].HasBase(); }));
            popups->ScreenShot(QStringLiteral("online-game"));
        } else {
            EXPECT_NE(BuyUnit(ctx, kTypeSoldier, ax, ay), nullptr) << "turn " << turn;
        }
        if (turn == 1) {
            const std::size_t before = popups->seen.size();
            ASSERT_TRUE(frame.RunCommand(cmd::kDetails)); // "Spiel Details" of the game in play
            ASSERT_GT(popups->seen.size(), before);
            EXPECT_EQ(popups->seen.back().title, QStringLiteral("Spiel Details"));
        }
        if (turn == 2) {
            ASSERT_TRUE(frame.RunCommand(cmd::kCapitulate)); // answered Yes
            EXPECT_TRUE(doc.players[doc.localPlayer].Status() & kStatusCapitulated);
            frame.UpdateCommands();
            EXPECT_TRUE(frame.Action(cmd::kCapitulate)->isChecked());
        }
        EndTurn(frame);
        Bert("--end-turn");
    }
    // The server's game holds what Anna did: her base, the two soldiers, her capitulation.
    const std::string saved = scratch.path().toStdString() + "/Abend.Sav";
    const CommandRun anna = Cvtool(
        "online play Abend --alias Anna --password geheim --answer no --data " CORVANE_GAME_DIR " --save " +
            saved + " --server 127.0.0.1:" + std::to_string(server->Port()),
        "", scratch.path().toStdString());
    CCorvane95Doc stored;
    LoadGameFile(stored, saved);
    EXPECT_TRUE(stored.players[stored.localPlayer].Status() & kStatusCapitulated) << anna.output;
    // A player who capitulated is not waited for: Bert's end of turn 3 already began turn 4.
    EXPECT_GE(stored.turnNumber, 3) << anna.output;
    EXPECT_NE(anna.output.find(", Anna has $"), std::string::npos) << anna.output;
    EXPECT_NE(anna.output.find(" and 3 objects"), std::string::npos) << anna.output;
    bool askedToLeave = false;
    for (const test::Popup& p : popups->seen)
        askedToLeave |= p.text.contains(QStringLiteral("Der nächste Zug beginnt in"));
    EXPECT_TRUE(askedToLeave);
}

TEST_F(OnlinePlay, AWrongPasswordIsToldForgottenAndAskedForAgain) {
    CMainFrame& frame = StartClient(); // the account is made with "geheim"
    frame.RunCommand(cmd::kConnect);   // logged in, the same command disconnects
    EXPECT_FALSE(OnlineConnection::Instance().Exists());

    WritePassword("falsch");
    ASSERT_TRUE(frame.RunCommand(cmd::kConnect));
    // The server's words are shown, the password is forgotten, and the login starts over with the
    // setup wizard (which the patient player here cancels).
    ASSERT_TRUE(WaitFor([&] {
        for (const test::Popup& p : popups->seen)
            if (p.title == QStringLiteral("Sheet"))
                return true;
        return false;
    }));
    EXPECT_EQ(ReadIdentity().password, "");
    EXPECT_FALSE(OnlineConnection::Instance().Exists());
    bool told = false;
    for (const test::Popup& p : popups->seen)
        told |= !p.text.isEmpty() && !p.text.startsWith(QStringLiteral("ERRPWD"));
    EXPECT_TRUE(told);
}

TEST_F(OnlinePlay, AGameNamedOnTheCommandLineOpensStraightAway) {
    Bert("--new Borelia");
    CMainFrame& frame = StartClient(); // the lobby joins "Abend" and closes
    ASSERT_TRUE(
        WaitFor([&] { return !lobbyState.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    OnlineConnection::Instance().Delete();

    frame.Online().StartWithGame("Nirgends"); // logs in, but there is no such game: the server says so
    EXPECT_EQ(frame.Online().Game(), nullptr);
    EXPECT_TRUE(OnlineConnection::Instance().LoggedIn());
    ASSERT_FALSE(popups->seen.empty());
    const QString refusal = popups->seen.back().text;
    EXPECT_FALSE(refusal.isEmpty());

    frame.Online().StartWithGame("Abend");
    ASSERT_NE(frame.Online().Game(), nullptr);
    EXPECT_TRUE(WaitFor([&frame] { return frame.Online().Game()->OnlineFlag() == 2; }));
    EXPECT_EQ(OnlineConnection::Instance().State(), ConnectionState::InGame);
}

TEST_F(OnlinePlay, ALostServerIsReconnectedAndTheTurnGoesOn) {
    BertsGameWithABase();
    CMainFrame& frame = StartClient();
    CChildFrame* child = OpenAbend(frame);
    ASSERT_NE(child, nullptr);
    CCorvane95Doc& doc = child->Document();
    const auto [ax, ay] = BaseSite(false);
    child->View().CentreOn(ax, ay);
    ASSERT_TRUE(frame.RunCommand(cmd::kEstablishBase));
    ASSERT_TRUE(WaitFor([&] { return doc.players[doc.localPlayer].HasBase(); }));

    // The server dies in the middle of the turn and comes back on another port.
    server->Kill9();
    server = std::make_unique<test::ServerProcess>(SERVER, DataDir(), CORVANE_GAME_DIR,
                                                   std::vector<std::string>{}, true);
    PointAtServer();
    QString asked;
    OnlineConnection::Instance().askReconnect = [&asked](const QString& question) {
        asked = question;
        return true;
    };
    // The next exchange finds the connection gone: the reconnect is offered, and taken.
    frame.RunCommand(cmd::kEndTurn);
    ASSERT_TRUE(WaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_TRUE(asked.contains(QStringLiteral("Jetzt neu verbinden?"))) << asked.toStdString();
    ASSERT_TRUE(WaitFor([] { return OnlineConnection::Instance().InGame(); }));
    bool restored = false;
    ASSERT_TRUE(WaitFor([&] {
        for (const test::Popup& p : popups->seen)
            restored |= p.text.contains(QStringLiteral("Spiel wiederhergestellt!"));
        return restored;
    }));
    ASSERT_EQ(frame.Online().Game(), child); // the game window stayed

    // After the resume the turn goes on: a soldier bought, the turn ended.
    EXPECT_NE(BuyUnit(child->Rules().Context(), kTypeSoldier, ax, ay), nullptr);
    EndTurn(frame);
    Bert("--end-turn");
    const CommandRun anna = Cvtool("online play Abend --alias Anna --password geheim --data " CORVANE_GAME_DIR
                                   " --server 127.0.0.1:" +
                                       std::to_string(server->Port()),
                                   "", scratch.path().toStdString());
    EXPECT_NE(anna.output.find("Abend: turn 1, Anna has $"), std::string::npos) << anna.output;
    EXPECT_NE(anna.output.find(" and 2 objects"), std::string::npos) << anna.output; // base and soldier
}

} // namespace
} // namespace corvane
