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
#include "game/play/diplomacy_commands.h"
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
        static constexpr std::pair<int, int> kCorners[] = {{1, 1}, {3, 3}, {3, 1}};
        const auto [cx, cy] = kCorners[seat % 3];
        const auto [x, y] = BaseSite(doc, cx * doc.width / 4, cy * doc.height / 4);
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

// What every playthrough starts from: the application, settings of its own, the game directory as the
// current one, the graphics, and the folder for pictures (CORVANE_SHOTS, with a subfolder of its own).
struct PlaythroughSetup {
    explicit PlaythroughSetup(const QString& shotsFolder = {}) {
        App();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QDir::setCurrent(gameDir);
        if (!Graphics().sprites.AnyCut())
            Graphics().EnsureLoaded();
        shots = qEnvironmentVariable("CORVANE_SHOTS");
        if (!shots.isEmpty()) {
            if (!shotsFolder.isEmpty())
                shots += u'/' + shotsFolder;
            QDir().mkpath(shots);
        }
    }
    QTemporaryDir config;
    const QString gameDir = QStringLiteral(CORVANE_TEST_GAME_DIR);
    QString shots;
};

TEST(Playthrough, TwoPlayersAtOneComputerPlayTwelveRoundsWithASaveBetween) {
    PlaythroughSetup setup;
    const QString& gameDir = setup.gameDir;
    const QString& shots = setup.shots;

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

// An own soldier that can still move, with a free land cell beside it (to the east).
const Unit* SoldierWithRoom(const CCorvane95Doc& doc, int player) {
    for (const GameObject& o : doc.objects) {
        if (o.owner != player || o.type != kTypeSoldier || o.Kind() != ObjectKind::Unit)
            continue;
        const auto& u = static_cast<const Unit&>(o);
        if (u.moves <= 10 || u.carrier != 0)
            continue;
        const int ex = (u.x + 1) % doc.width;
        const TerrainClass land = doc.TerrainClassAt(ex, u.y);
        bool free = land != TerrainClass::Ocean && land != TerrainClass::Mountain;
        for (const GameObject& other : doc.objects)
            free = free && !(other.x == ex && other.y == u.y);
        if (free)
            return &u;
    }
    return nullptr;
}

// The player in front attacks the cell east of his soldier through attack mode and Enter.
void AttackEast(CMainFrame& frame, const Unit& soldier) {
    CCorvane95View& view = frame.ActiveChild()->View();
    view.CentreOn(soldier.x, soldier.y);
    view.Play().selected = soldier.id;
    ASSERT_TRUE(frame.RunCommand(cmd::kAttackMode));
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Return);
    Settle();
    QTest::keyClick(&view, Qt::Key_Escape);
}

// An evening of three players at one computer: twenty rounds with peace made and broken, a city
// taken, the game saved and opened again twice, and a second game open beside it for a while.
TEST(Playthrough, ThreePlayersPlayAnEveningOfTwentyRounds) {
    PlaythroughSetup setup(QStringLiteral("evening"));
    const QString& gameDir = setup.gameDir;
    const QString& shots = setup.shots;
    QTemporaryDir games;
    const QString path = games.filePath(QStringLiteral("Abend.Sav"));
    const QString other = games.filePath(QStringLiteral("Nebenbei.Sav"));
    for (const QString& file : {path, other}) {
        CCorvane95Doc doc;
        doc.LoadNameFiles(gameDir.toStdString());
        SeededRandom random(file == path ? 3 : 4);
        SystemClock clock;
        CreateLocalGame(doc, {random, clock}, "Borelia.Map", {"Anna", "Bert", "Carla"},
                        gameDir.toStdString());
        SaveGameFile(doc, file.toStdString());
    }

    CMainFrame frame;
    frame.PinGameSeed(3);
    frame.resize(1280, 800);
    frame.show();
    Answerer answer(frame, shots);
    ASSERT_TRUE(frame.OpenGame(path));
    for (int i = 0; i < 100 && frame.ActiveChild()->Document().localPlayer == kNoPlayer; ++i)
        Settle();
    Settle();

    constexpr int kRounds = 20;
    bool peaceMade = false, peaceBroken = false, cityTaken = false, secondGameShown = false;
    int reloads = 0;
    for (int turn = 0; turn < 3 * kRounds; ++turn) {
        CChildFrame* child = frame.ActiveChild();
        ASSERT_NE(child, nullptr);
        CCorvane95Doc& doc = child->Document();
        const int me = doc.localPlayer;
        ASSERT_EQ(me, turn % 3) << "turn " << turn;
        ASSERT_EQ(doc.turnNumber, turn / 3) << "turn " << turn;
        if (turn % 9 == 0)
            answer.ScreenShot(QStringLiteral("turn%1-%2").arg(turn, 2, 10, QChar(u'0')).arg(me));
        if (doc.players[me].HasBase()) {
            // The player's first look of his turn falls on his own forces, not on a corner of the map.
            bool ownInSight = false;
            for (const GameObject& o : doc.objects)
                ownInSight = ownInSight || (o.owner == me && child->View().Geometry().WindowCellOf(o.x, o.y));
            EXPECT_TRUE(ownInSight) << "turn " << turn;
        }
        PlayTurn(frame, me);
        if (HasFatalFailure())
            return;
        PlaySession& ctx = child->Rules().Context();

        if (turn == 9) { // Anna offers Bert peace; he is asked at his turn and says yes
            ASSERT_TRUE(OfferPeace(ctx, 1, 0));
        }
        if (turn == 12) {
            peaceMade = doc.players[0].RelationTo(1) == Relation::PeaceTreaty &&
                        doc.players[1].RelationTo(0) == Relation::PeaceTreaty;
            EXPECT_TRUE(peaceMade);
        }
        if (turn == 24 && peaceMade) {
            // Anna breaks the treaty: she attacks a soldier of Bert's that turned up beside hers.
            if (const Unit* mine = SoldierWithRoom(doc, 0)) {
                CreateUnit(doc, 1, kTypeSoldier, (mine->x + 1) % doc.width, mine->y);
                AttackEast(frame, *mine);
                peaceBroken = doc.players[0].RelationTo(1) != Relation::PeaceTreaty;
                answer.ScreenShot(QStringLiteral("peace-broken"));
            }
        }
        if (turn == 30) {
            // Anna takes a city of Carla's beside her soldier.
            if (const Unit* mine = SoldierWithRoom(doc, 0)) {
                auto city = std::make_unique<City>();
                city->type = kTypeCity;
                city->owner = 2;
                city->x = static_cast<std::uint8_t>((mine->x + 1) % doc.width);
                city->y = mine->y;
                city->strength = 8;
                city->population = 120;
                city->SetName("Carlastadt");
                const std::uint16_t id = doc.AddObject(std::move(city))->id;
                AttackEast(frame, *mine);
                const GameObject* after = doc.objects.FindById(id);
                cityTaken = after && after->owner == 0;
                answer.ScreenShot(QStringLiteral("city-taken"));
            }
        }
        if (turn == 33) {
            // A second game beside the first for a while; "Fenster" brings the evening's game back.
            ASSERT_TRUE(frame.OpenGame(other));
            for (int i = 0; i < 50; ++i)
                Settle();
            CChildFrame* second = frame.ActiveChild();
            ASSERT_NE(second, child);
            EXPECT_FALSE(child->Management().isVisible());
            answer.ScreenShot(QStringLiteral("two-games"));
            secondGameShown = true;
            second->CloseWithoutAsking();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Settle();
            ASSERT_EQ(frame.ActiveChild(), child);
            EXPECT_TRUE(child->Management().isVisible());
        }
        if (turn == 20 || turn == 46) {
            // Stored, closed and opened again in the middle of a round.
            const Snapshot before = Take(doc);
            ASSERT_TRUE(frame.RunCommand(cmd::kFileSave));
            ASSERT_TRUE(frame.RunCommand(cmd::kFileClose));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frame.ActiveChild(), nullptr);
            ASSERT_TRUE(frame.OpenGame(path));
            for (int i = 0; i < 100 && !frame.ActiveChild()->View().Curtained(); ++i)
                Settle();
            for (int i = 0; i < 100 && frame.ActiveChild()->View().Curtained(); ++i)
                Settle();
            EXPECT_TRUE(Take(frame.ActiveChild()->Document()) == before);
            ++reloads;
        }
        ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn)) << "turn " << turn;
        Settle();
    }
    EXPECT_TRUE(peaceMade);
    EXPECT_TRUE(peaceBroken);
    EXPECT_TRUE(cityTaken);
    EXPECT_TRUE(secondGameShown);
    EXPECT_EQ(reloads, 2);
    const CCorvane95Doc& doc = frame.ActiveChild()->Document();
    EXPECT_EQ(doc.turnNumber, kRounds);
    answer.ScreenShot(QStringLiteral("end"));
    frame.QuitWithoutAsking();
}

} // namespace
} // namespace corvane
