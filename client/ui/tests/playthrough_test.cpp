// Two players at one computer play a dozen rounds on Borelia.Map through the client's own windows:
// bases founded, units bought and moved, turns ended, mail sent, the game saved, closed and opened
// again halfway. Every window that pops up is answered and recorded; with CORVANE_SHOTS set to a
// folder, pictures of the main window and of every window answered are saved there.
#include "game/formats/game_stream.h"
#include "modal_answerer.h"
#include "ui/command_ids.h"

#include "ui/child_frame.h"
#include "ui/client_graphics.h"
#include "ui/corvane95_view.h"
#include "ui/game_commands.h"
#include "ui/main_frame.h"
#include "ui/management_window.h"
#include "ui/rules_actions.h"
#include "ui/status_panel.h"

#include "game/formats/hotseat_files.h"
#include "game/model/unit_types.h"
#include "game/play/base_commands.h"
#include "game/play/local_game.h"
#include "game/play/play_session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace corvane {
namespace {

using test::Answerer;
using test::kHandOver;
using test::Popup;

QApplication& App() {
    static int argc = 1;
    static char name[] = "playthrough_test";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    return *new QApplication(argc, argv);
}

// The land cell nearest to a point where a base may stand.
std::pair<int, int> BaseSite(const CCorvane95Doc& doc, int nearX, int nearY) {
    std::pair<int, int> best{-1, -1};
    int bestDistance = 1 << 30;
    for (int y = 2; y < doc.height - 2; ++y)
        for (int x = 2; x < doc.width - 2; ++x) {
            const int d = (x - nearX) * (x - nearX) + (y - nearY) * (y - nearY);
            if (d < bestDistance && CheckBasePlace(doc, x, y)) {
                bestDistance = d;
                best = {x, y};
            }
        }
    return best;
}

// The nearest city site to a unit, to walk towards.
std::pair<int, int> NearestCitySite(const CCorvane95Doc& doc, int fromX, int fromY) {
    std::pair<int, int> best{fromX, fromY};
    int bestDistance = 1 << 30;
    for (int y = 0; y < doc.height; ++y)
        for (int x = 0; x < doc.width; ++x) {
            if (doc.TerrainClassAt(x, y) != TerrainClass::CitySite)
                continue;
            const int d = (x - fromX) * (x - fromX) + (y - fromY) * (y - fromY);
            if (d > 0 && d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    return best;
}

Qt::Key KeyToward(int dx, int dy) {
    if (dx > 0 && dy > 0)
        return Qt::Key_PageDown;
    if (dx > 0 && dy < 0)
        return Qt::Key_PageUp;
    if (dx < 0 && dy > 0)
        return Qt::Key_End;
    if (dx < 0 && dy < 0)
        return Qt::Key_Home;
    if (dx > 0)
        return Qt::Key_Right;
    if (dx < 0)
        return Qt::Key_Left;
    return dy > 0 ? Qt::Key_Down : Qt::Key_Up;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

const GameObject* BaseOf(const CCorvane95Doc& doc, int player) {
    for (const GameObject& o : doc.objects)
        if (o.owner == player && o.type == kTypeBase)
            return &o;
    return nullptr;
}

// One player's turn as a beginner plays it: the base first, then a unit bought now and then, and every
// unit a few steps towards the nearest city site.
void PlayTurn(CMainFrame& frame, int seat) {
    CChildFrame* child = frame.ActiveChild();
    ASSERT_NE(child, nullptr);
    CCorvane95Doc& doc = child->Document();
    CCorvane95View& view = child->View();
    const int me = doc.localPlayer;
    if (!doc.players[me].HasBase()) {
        const auto [x, y] = BaseSite(doc, seat == 0 ? doc.width / 4 : 3 * doc.width / 4,
                                     seat == 0 ? doc.height / 4 : 3 * doc.height / 4);
        ASSERT_GE(x, 0);
        view.CentreOn(x, y);
        ASSERT_TRUE(frame.RunCommand(cmd::kEstablishBase));
        Settle();
        ASSERT_TRUE(doc.players[me].HasBase());
        return;
    }
    const GameObject* base = BaseOf(doc, me);
    ASSERT_NE(base, nullptr);
    PlaySession& ctx = child->Rules().Context();
    if (CanAfford(doc.players[me], UnitCost(11))) {
        EXPECT_NE(BuyUnit(ctx, 11, base->x, base->y), nullptr);
    }
    view.RedrawAll();
    for (int unit = 0; unit < 3; ++unit) {
        if (!frame.RunCommand(cmd::kNextUnit) || !view.State().selectedId)
            break;
        const GameObject* u = doc.objects.FindById(view.State().selectedId);
        if (!u)
            break;
        const auto [tx, ty] = NearestCitySite(doc, u->x, u->y);
        for (int step = 0; step < 3; ++step) {
            u = doc.objects.FindById(view.State().selectedId);
            if (!u)
                break;
            QTest::keyClick(&view, KeyToward(tx - u->x, ty - u->y));
            Settle();
        }
        QTest::keyClick(&view, Qt::Key_Escape);
    }
}

// What the turn cycle goes on from: whose turn, which turn and day, and each player's money, status
// and the turn of his last turn start (which keeps the economy from running twice).
struct Snapshot {
    int player = 0;
    int turn = 0;
    std::uint32_t time = 0;
    std::size_t objects = 0;
    std::vector<int> money, status, lastTurn;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CCorvane95Doc& doc) {
    Snapshot s{doc.localPlayer, doc.turnNumber, doc.turnTime, doc.objects.Size(), {}, {}, {}};
    for (int p = 0; p < doc.playerCount; ++p) {
        s.money.push_back(doc.players[p].Money());
        s.status.push_back(doc.players[p].Status());
        s.lastTurn.push_back(doc.players[p].LastTurn());
    }
    return s;
}

TEST(Playthrough, TwoPlayersAtOneComputerPlayTwelveRoundsWithASaveBetween) {
    App();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString gameDir = QStringLiteral(CORVANE_TEST_GAME_DIR);
    QDir::setCurrent(gameDir);
    if (!Graphics().sprites.AnyCut())
        Graphics().EnsureLoaded();
    const QString shots = qEnvironmentVariable("CORVANE_SHOTS");
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    QTemporaryDir games;
    const QString first = games.filePath(QStringLiteral("Zwei.Sav"));
    {
        CCorvane95Doc doc;
        doc.LoadNameFiles(gameDir.toStdString());
        SeededRandom random(1);
        SystemClock clock;
        CreateLocalGame(doc, {random, clock}, "Borelia.Map", {"Anna", "Bert"}, gameDir.toStdString());
        ASSERT_EQ(doc.localPlayer, kNoPlayer);
        SaveGameFile(doc, first.toStdString());
    }

    CMainFrame frame;
    frame.PinGameSeed(1); // the same fortunes on every run
    frame.resize(1280, 800);
    frame.show();
    Answerer answer(frame, shots);
    ASSERT_TRUE(frame.OpenGame(first)); // stored before its first turn: that turn begins at once
    for (int i = 0; i < 100 && frame.ActiveChild()->Document().localPlayer == kNoPlayer; ++i)
        Settle();
    Settle();

    const QString second = games.filePath(QStringLiteral("Weiter.Sav"));
    constexpr int kRounds = 12;
    int handOvers = 0;
    bool mailSent = false;
    for (int turn = 0; turn < 2 * kRounds; ++turn) {
        CChildFrame* child = frame.ActiveChild();
        ASSERT_NE(child, nullptr);
        CCorvane95Doc& doc = child->Document();
        ASSERT_EQ(doc.localPlayer, turn % 2) << "turn " << turn;
        ASSERT_EQ(doc.turnNumber, turn / 2) << "turn " << turn;
        ASSERT_FALSE(child->View().Curtained());
        answer.Shot(frame, QStringLiteral("turn%1-%2").arg(turn, 2, 10, QChar(u'0')).arg(doc.localPlayer));
        if (turn % 6 == 5)
            answer.Shot(child->Management(), QStringLiteral("management%1").arg(turn));
        PlayTurn(frame, turn % 2);
        if (HasFatalFailure())
            return;

        if (turn == 4) {
            // Anna writes to Bert; he reads it when his turn starts.
            answer.composeTo = QStringLiteral("Bert");
            ASSERT_TRUE(frame.RunCommand(cmd::kSendMail));
            ASSERT_TRUE(std::filesystem::exists(MailFilePath(child->HotSeatGamePath(), "Bert")));
            mailSent = true;
        }
        if (turn == 6 || turn == 7) {
            // A look at the menus of the game: the income to expect, peace, a city by name, the taxes
            // and the mail; each window is answered and closed.
            for (const int id :
                 {cmd::kExpectedIncome, cmd::kPeaceTreaties, cmd::kFindCity, cmd::kTaxRate, cmd::kReadMail})
                if (frame.Action(id)->isEnabled())
                    frame.RunCommand(id);
            Settle();
        }
        if (turn >= 14 && turn <= 15) {
            // The city list: a city opened from its row.
            ManagementWindow& mng = child->Management();
            mng.findChildren<QRadioButton*>().value(0)->setChecked(true);
            if (QTreeWidgetItem* row = mng.List()->topLevelItem(0)) {
                const std::size_t popups = answer.seen.size();
                emit mng.List()->itemActivated(row, 0);
                Settle();
                ASSERT_GT(answer.seen.size(), popups);
                EXPECT_TRUE(answer.seen[popups].title.startsWith(QStringLiteral("Stadt - ")))
                    << answer.seen[popups].title.toStdString();
            }
        }
        if (turn == 16) {
            // A skirmish: one of Bert's soldiers turns up beside one of Anna's, who attacks it.
            const Unit* mine = nullptr;
            for (const GameObject& o : doc.objects)
                if (o.owner == 0 && o.type == 11 && o.Kind() == ObjectKind::Unit &&
                    static_cast<const Unit&>(o).moves > 10 && static_cast<const Unit&>(o).carrier == 0)
                    mine = static_cast<const Unit*>(&o);
            if (mine) {
                const int ex = (mine->x + 1) % doc.width;
                const TerrainClass land = doc.TerrainClassAt(ex, mine->y);
                if (land != TerrainClass::Ocean && land != TerrainClass::Mountain) {
                    CreateUnit(doc, 1, 11, ex, mine->y);
                    CCorvane95View& view = child->View();
                    view.CentreOn(mine->x, mine->y);
                    view.Play().selected = mine->id;
                    const std::size_t popups = answer.seen.size();
                    ASSERT_TRUE(frame.RunCommand(cmd::kAttackMode));
                    QTest::keyClick(&view, Qt::Key_Right);
                    QTest::keyClick(&view, Qt::Key_Return);
                    Settle();
                    bool fought = false;
                    for (std::size_t i = popups; i < answer.seen.size(); ++i)
                        fought = fought || answer.seen[i].title == QStringLiteral("Angriff");
                    EXPECT_TRUE(fought);
                    QTest::keyClick(&view, Qt::Key_Escape);
                }
            }
        }
        if (turn == 11) {
            // Halfway, in the middle of a round: stored, closed, opened again; Bert still has the turn.
            const Snapshot before = Take(doc);
            SaveGameFile(doc, second.toStdString());
            child->SetPath(second);
            ASSERT_TRUE(frame.RunCommand(cmd::kFileClose));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frame.ActiveChild(), nullptr);
            const std::size_t popupsBefore = answer.seen.size();
            ASSERT_TRUE(frame.OpenGame(second));
            for (int i = 0; i < 100 && frame.ActiveChild()->View().Curtained() == false &&
                            answer.seen.size() == popupsBefore;
                 ++i)
                Settle();
            for (int i = 0; i < 100 && frame.ActiveChild()->View().Curtained(); ++i)
                Settle();
            ASSERT_GT(answer.seen.size(), popupsBefore);
            EXPECT_TRUE(answer.seen[popupsBefore].text.contains(kHandOver));
            EXPECT_TRUE(answer.seen[popupsBefore].text.contains(QStringLiteral("Bert")));
            const Snapshot after = Take(frame.ActiveChild()->Document());
            EXPECT_EQ(after.player, before.player);
            EXPECT_EQ(after.turn, before.turn);
            EXPECT_TRUE(after == before);
        }
        ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn)) << "turn " << turn;
        Settle();
        if (mailSent && turn == 4) {
            // Bert's turn began: his mail was shown and its file is gone.
            EXPECT_FALSE(
                std::filesystem::exists(MailFilePath(frame.ActiveChild()->HotSeatGamePath(), "Bert")));
        }
    }

    // Every hand-over was announced over an empty screen.
    for (const Popup& p : answer.seen) {
        if (!p.text.contains(kHandOver))
            continue;
        ++handOvers;
        EXPECT_TRUE(p.curtained) << p.text.toStdString();
        EXPECT_TRUE(p.viewBlank) << p.text.toStdString();
        EXPECT_TRUE(p.listsBlank) << p.text.toStdString();
        EXPECT_FALSE(p.endTurnEnabled) << p.text.toStdString();
    }
    EXPECT_EQ(handOvers, 2 * kRounds + 2); // every end of turn, the first turn and the reopened game
    CCorvane95Doc& doc = frame.ActiveChild()->Document();
    EXPECT_EQ(doc.turnNumber, kRounds);
    EXPECT_EQ(doc.localPlayer, 0);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(doc.players[p].HasBase());
        int units = 0;
        for (const GameObject& o : doc.objects)
            units += o.owner == p && o.type >= kTypeFlag;
        EXPECT_GT(units, 0) << "player " << p;
    }
    answer.Shot(frame, QStringLiteral("end"));
    frame.QuitWithoutAsking();
}

} // namespace
} // namespace corvane
