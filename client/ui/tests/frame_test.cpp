// The main frame with an open game, offscreen: menus and their keys, commands waiting for their rules,
// the status panes, the view's keys and zoom, and the management list in its window.
#include "game/ai/local_seats.h"
#include "game/formats/game_stream.h"
#include "modal_answerer.h"
#include "test_graphics.h"
#include "ui/command_ids.h"

#include "ui/child_frame.h"
#include "ui/client_graphics.h"
#include "ui/corvane95_view.h"
#include "ui/game_commands.h"
#include "ui/main_frame.h"
#include "ui/management_window.h"
#include "ui/radar_window.h"
#include "ui/rules_actions.h"
#include "ui/status_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "game/formats/hotseat_files.h"
#include "game/model/tile_codes.h"
#include "game/model/unit_types.h"
#include "game/play/record_sending.h"
#include "game/play/route_commands.h"
#include "game/rules/rule_support.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace corvane {
namespace {

class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        configDir_ = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", configDir_->path().toUtf8());
        static int argc = 1;
        static char name[] = "frame_test";
        static char* argv[] = {name, nullptr};
        // One application per process, whichever suite makes it first.
        app_ = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app_)
            app_ = new QApplication(argc, argv);
        test::UseTestGraphics();
    }

    void SetUp() override {
        // The reminder of units left to move is a test of its own; elsewhere turns just end.
        QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"))
            .setValue(QStringLiteral("Settings/bWarnMovesLeft"), 0);
        CCorvane95Doc doc;
        SeededRandom random(1);
        doc.CreateMap({60, 40, true, false, 10, "", ""}, random);
        doc.NewGame(static_cast<std::uint32_t>(std::time(nullptr)), random);
        doc.players[0].SetName("Anna");
        doc.localPlayer = 0;
        doc.playerCount = 1;
        auto city = std::make_unique<City>();
        city->type = 4;
        city->x = 12;
        city->y = 9;
        city->SetName("Aarlund");
        city->population = 140;
        doc.AddObject(std::move(city));
        auto soldier = std::make_unique<Unit>();
        soldier->type = 11;
        soldier->x = 30;
        soldier->y = 20;
        soldier->strength = 8;
        soldier->moves = 14;
        doc.AddObject(std::move(soldier));
        path_ = configDir_->filePath(QStringLiteral("Test.Sav"));
        SaveGameFile(doc, path_.toStdString());
    }

    // The main window on screen with the test game open in it, its map drawn once.
    CCorvane95View* ShowTestGame() {
        frame.resize(1280, 800);
        frame.show();
        if (!frame.OpenGame(path_))
            return nullptr;
        CCorvane95View& view = frame.ActiveChild()->View();
        QApplication::processEvents();
        view.repaint();
        return &view;
    }

    // Changes the test game as it is stored, before it is opened.
    void EditStoredGame(const std::function<void(CCorvane95Doc&)>& edit) {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        edit(doc);
        SaveGameFile(doc, path_.toStdString());
    }

    // Opens the stored game on screen, every window answered by `answer`, and waits for its first
    // hand-over.
    CChildFrame* OpenAnswered(const test::Answerer& answer) {
        frame.resize(1280, 800);
        frame.show();
        if (!frame.OpenGame(path_))
            return nullptr;
        for (int i = 0; i < 50 && answer.seen.empty(); ++i)
            QTest::qWait(10);
        return frame.ActiveChild();
    }

    QString PaneText(int index) const {
        const auto labels = frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        return index < labels.size() ? labels[index]->text() : QString();
    }

    static QTemporaryDir* configDir_;
    static QApplication* app_;
    QString path_;
    CMainFrame frame;
};

QTemporaryDir* FrameTest::configDir_ = nullptr;
QApplication* FrameTest::app_ = nullptr;

// Answers the message boxes that come up, one after another, with the buttons given (Abbrechen once
// they run out), and records what each asked and which button Enter would have pressed.
class BoxReplies : public QObject {
public:
    explicit BoxReplies(std::vector<QMessageBox::StandardButton> replies) : replies_(std::move(replies)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(10);
    }
    QStringList asked;
    std::vector<QMessageBox::StandardButton> defaults;

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box on the stack may take a gone one's address: only the one still alive counts as seen.
        if (!box || box == last_)
            return;
        last_ = box;
        asked << box->text();
        defaults.push_back(box->standardButton(box->defaultButton()));
        const QMessageBox::StandardButton reply = static_cast<std::size_t>(asked.size()) <= replies_.size()
                                                      ? replies_[asked.size() - 1]
                                                      : QMessageBox::Cancel;
        QPointer<QMessageBox> target(box);
        QTimer::singleShot(0, box, [target, reply] {
            if (!target)
                return;
            if (QAbstractButton* b = target->button(reply))
                b->click();
            else
                target->done(QMessageBox::Cancel);
        });
    }

    std::vector<QMessageBox::StandardButton> replies_;
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

TEST_F(FrameTest, MenusCarryTheCommandsAndTheirKeys) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane 98"));
    ASSERT_NE(frame.Action(cmd::kUnitsOnly), nullptr);
    EXPECT_EQ(frame.Action(cmd::kUnitsOnly)->text(), QStringLiteral("N&ur Einheiten zeigen"));
    EXPECT_EQ(frame.Action(cmd::kUnitsOnly)->shortcut(), QKeySequence(Qt::Key_U));
    EXPECT_EQ(frame.Action(cmd::kZoomIn)->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    EXPECT_EQ(frame.Action(cmd::kStatistics)->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(frame.Action(cmd::kFileOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kFileOpen)->isEnabled());
    EXPECT_FALSE(frame.Action(cmd::kFileSave)->isEnabled()); // no game open
    // In local mode the player may connect and set up his account; the lobby needs a login first.
    EXPECT_TRUE(frame.Action(cmd::kConnect)->isEnabled());
    EXPECT_FALSE(frame.Action(cmd::kConnect)->isChecked());
    EXPECT_TRUE(frame.Action(cmd::kConnectionSettings)->isEnabled());
    EXPECT_FALSE(frame.Action(cmd::kGames)->isEnabled());

    // A key that two entries of one menu share only moves between them: neither is chosen. The two
    // action entries on F have always shared it, and each has a key of its own (D, Strg+F).
    for (QAction* bar : frame.menuBar()->actions()) {
        QMap<QChar, QString> taken;
        for (QAction* entry : bar->menu()->actions()) {
            const QString text = entry->text().remove(QStringLiteral("&&"));
            if (entry == frame.Action(cmd::kFindCity))
                continue;
            const qsizetype amp = text.indexOf(u'&');
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            const QChar key = text[amp + 1].toLower();
            EXPECT_FALSE(taken.contains(key)) << bar->text().toStdString() << ": " << text.toStdString()
                                              << " and " << taken.value(key).toStdString();
            taken.insert(key, text);
        }
    }
}

TEST_F(FrameTest, AnOpenGameShowsPositionAndFollowsKeys) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    CChildFrame* child = frame.ActiveChild();
    ASSERT_NE(child, nullptr);
    CCorvane95View& view = child->View();
    QApplication::processEvents();
    view.repaint();
    EXPECT_GT(view.Geometry().mapX, 0);
    EXPECT_FALSE(view.BackBuffer().Empty());
    EXPECT_EQ(view.BackBuffer().Width(), view.Geometry().mapX * 32 >> view.Geometry().zoom);

    view.CentreOn(12, 9);
    view.repaint();
    EXPECT_EQ(child->Panel().UnitName(), QStringLiteral("Aarlund"));
    const int before = view.Geometry().CursorMapX();
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.Geometry().CursorMapX(), before + 1);
    EXPECT_EQ(PaneText(2), QStringLiteral("Pos (%1,10)").arg(before + 2));
    EXPECT_EQ(PaneText(0), QStringLiteral("Fertig!"));

    const int across = view.Geometry().mapX;
    EXPECT_TRUE(frame.RunCommand(cmd::kZoomOut));
    EXPECT_GT(view.Geometry().mapX, across);
    EXPECT_TRUE(frame.RunCommand(cmd::kZoomIn));
    EXPECT_EQ(view.Geometry().mapX, across | 1);
    EXPECT_FALSE(frame.RunCommand(cmd::kAttackMode)); // attack waits for the rules

    ManagementWindow& mng = child->Management();
    EXPECT_TRUE(mng.isVisible()); // shown at the first start
    EXPECT_TRUE(frame.RunCommand(cmd::kShowManagement));
    EXPECT_FALSE(mng.isVisible());
    EXPECT_FALSE(frame.Action(cmd::kShowManagement)->isChecked());
    EXPECT_TRUE(frame.RunCommand(cmd::kShowManagement));
    EXPECT_TRUE(mng.isVisible());
    ASSERT_EQ(mng.List()->topLevelItemCount(), 1);
    EXPECT_EQ(mng.List()->topLevelItem(0)->text(0), QStringLiteral("Aarlund"));
    EXPECT_EQ(mng.List()->topLevelItem(0)->text(1), QStringLiteral("1400"));

    // With the game closed no position is left in the status bar.
    ASSERT_TRUE(frame.RunCommand(cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.ActiveChild(), nullptr);
    EXPECT_EQ(PaneText(2), QString());
    frame.QuitWithoutAsking();
}

// The fortunes of war (fights, treasures, farm animals) a game opened from a file draws first, from its
// window's own play session.
std::vector<int> Fortunes(const QString& path, std::optional<std::uint32_t> seed = std::nullopt) {
    CMainFrame frame;
    if (seed)
        frame.PinGameSeed(*seed);
    std::vector<int> drawn;
    if (frame.OpenGame(path) && frame.ActiveChild())
        for (int i = 0; i < 8; ++i)
            drawn.push_back(frame.ActiveChild()->Rules().Context().random.Below(1 << 30));
    frame.QuitWithoutAsking();
    return drawn;
}

TEST_F(FrameTest, EveryOpeningDrawsFreshFortunesUnlessPinned) {
    const std::vector<int> first = Fortunes(path_);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_NE(Fortunes(path_), first) << "a reload must not replay the same fortunes";
    EXPECT_EQ(Fortunes(path_, 7), Fortunes(path_, 7));
}

TEST_F(FrameTest, TheNextUnitIsSelectedAndStepsWithTheCursor) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    CCorvane95View& view = frame.ActiveChild()->View();
    QApplication::processEvents();
    view.repaint();
    EXPECT_TRUE(frame.RunCommand(cmd::kNextUnit));
    const GameObject* soldier = view.Document().objects.FindById(view.State().selectedId);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->type, 11);
    EXPECT_EQ(view.Geometry().CursorMapX(), 30);
    EXPECT_TRUE(frame.Action(cmd::kSellUnit)->isEnabled()); // sell, now that a unit is chosen
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(soldier->x, 31);
    EXPECT_EQ(view.Geometry().CursorMapX(), 31);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(view.State().selectedId, 0);
    frame.QuitWithoutAsking();
}

// The view and the rules share one cursor cell: a cell a rule moved off the window is brought into view
// once the view is told a rule ran or draws next, and a step the view already shows leaves the window
// where it is.
TEST_F(FrameTest, ACursorMovedByARuleIsBroughtIntoView) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    CChildFrame* child = frame.ActiveChild();
    CCorvane95View& view = child->View();
    PlayState& play = child->Rules().Context().play;
    QApplication::processEvents();
    view.repaint();
    EXPECT_EQ(&view.Play(), &play);

    const struct {
        const char* when;
        std::function<void()> tell;
    } cases[] = {{"told a rule ran", [&] { view.RuleRan(); }}, {"drawn next", [&] { view.repaint(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        view.CentreOn(0, 0);
        view.repaint();
        ASSERT_FALSE(view.Geometry().WindowCellOf(30, 20).has_value());
        play.cursorX = 30;
        play.cursorY = 20;
        c.tell();
        const std::optional<WindowCell> shown = view.Geometry().WindowCellOf(30, 20);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, (WindowCell{view.Geometry().cursorX, view.Geometry().cursorY}));
        EXPECT_EQ(PaneText(2), QStringLiteral("Pos (31,21)"));
    }

    ASSERT_TRUE(frame.RunCommand(cmd::kNextUnit));
    view.repaint();
    const int scrollX = view.Geometry().scrollX;
    const int scrollY = view.Geometry().scrollY;
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(play.cursorX, 31);
    EXPECT_EQ(view.Geometry().CursorMapX(), 31);
    EXPECT_EQ(view.Geometry().scrollX, scrollX);
    EXPECT_EQ(view.Geometry().scrollY, scrollY);
    frame.QuitWithoutAsking();
}

TEST_F(FrameTest, AttackAndGotoModesKeepTheCursorWithinReach) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    CCorvane95View& view = frame.ActiveChild()->View();
    QApplication::processEvents();
    view.repaint();
    ASSERT_TRUE(frame.RunCommand(cmd::kNextUnit));
    ASSERT_TRUE(frame.RunCommand(cmd::kAttackMode)); // a soldier reaches one cell
    EXPECT_TRUE(view.State().attackMode);
    EXPECT_TRUE(frame.Action(cmd::kAttackMode)->isChecked());
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.Geometry().CursorMapX(), 31);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.Geometry().CursorMapX(), 31);
    // The attacker stays on the map beside the attack cursor, drawn as once the mode is left.
    const GameObject* attacker = view.Document().objects.FindById(view.State().selectedId);
    ASSERT_NE(attacker, nullptr);
    const auto cell = view.Geometry().WindowCellOf(attacker->x, attacker->y);
    ASSERT_TRUE(cell);
    const int size = CellSize(view.Geometry().zoom);
    view.UpdateBackBuffer();
    const QImage inMode = ToScreenImage(view.BackBuffer()).copy(cell->x * size, cell->y * size, size, size);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.State().attackMode);
    view.UpdateBackBuffer();
    EXPECT_EQ(inMode, ToScreenImage(view.BackBuffer()).copy(cell->x * size, cell->y * size, size, size));

    ASSERT_TRUE(frame.RunCommand(cmd::kNextUnit));
    ASSERT_TRUE(frame.RunCommand(cmd::kGoTo)); // four moves left
    EXPECT_TRUE(view.State().gotoMode);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.Geometry().CursorMapY(), 24);
    QTest::keyClick(&view, Qt::Key_Escape);
    frame.QuitWithoutAsking();
}

// The row of a unit the rules moved or stopped shows it at once; a row whose object left the game goes,
// stays gone after sorting, and lets the choice of it go.
TEST_F(FrameTest, ManagementRowsFollowTheRules) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    CChildFrame* child = frame.ActiveChild();
    CCorvane95View& view = child->View();
    ManagementWindow& mng = child->Management();
    QApplication::processEvents();
    view.repaint();
    mng.findChildren<QRadioButton*>().value(2)->setChecked(true);
    ASSERT_EQ(mng.List()->topLevelItemCount(), 1);
    QTreeWidgetItem* row = mng.List()->topLevelItem(0);
    EXPECT_EQ(row->text(2), QStringLiteral("4"));

    ASSERT_TRUE(frame.RunCommand(cmd::kNextUnit));
    auto* soldier = static_cast<Unit*>(view.Document().objects.FindById(view.State().selectedId));
    ASSERT_NE(soldier, nullptr);
    QTest::keyClick(&view, Qt::Key_Right);
    ASSERT_EQ(soldier->x, 31);
    ASSERT_LT(soldier->moves, 14);
    EXPECT_EQ(mng.List()->topLevelItem(0), row); // refreshed in place, not rebuilt
    EXPECT_EQ(row->text(2), QString::number(soldier->moves - 10));
    ASSERT_TRUE(frame.RunCommand(cmd::kStay)); // stay: no moves left this turn
    EXPECT_EQ(row->text(2), QStringLiteral("0"));

    mng.List()->setCurrentItem(row);
    ASSERT_EQ(mng.Chosen(), soldier->id);
    view.Document().RemoveObject(soldier); // the document tells the windows
    EXPECT_EQ(mng.List()->topLevelItemCount(), 0);
    EXPECT_EQ(mng.Chosen(), 0);
    EXPECT_EQ(mng.findChildren<QLabel*>().value(0)->text(), QStringLiteral("0 Einheiten gefunden"));
    emit mng.List()->header()->sectionClicked(1);
    EXPECT_EQ(mng.List()->topLevelItemCount(), 0);

    // The city list: the food's trend since the turn began, refreshed as the city is sent.
    mng.findChildren<QRadioButton*>().value(0)->setChecked(true);
    ASSERT_EQ(mng.List()->topLevelItemCount(), 1);
    City* city = nullptr;
    for (GameObject& o : view.Document().objects)
        if (o.Kind() == ObjectKind::City)
            city = static_cast<City*>(&o);
    ASSERT_NE(city, nullptr);
    const int food = city->food;
    EXPECT_EQ(mng.List()->topLevelItem(0)->text(3), QStringLiteral("%1t ").arg(food));
    city->food = static_cast<std::uint8_t>(food + 2);
    SendCity(child->Rules().Context(), *city);
    EXPECT_EQ(mng.List()->topLevelItem(0)->text(3), QStringLiteral("%1t +").arg(food + 2));
    city->food = static_cast<std::uint8_t>(-1);
    SendCity(child->Rules().Context(), *city);
    EXPECT_EQ(mng.List()->topLevelItem(0)->text(3), QStringLiteral("Verhungern"));
    frame.QuitWithoutAsking();
}

// A city founded while the city list is shown comes into the list at once, beside the rows already
// there (nothing is built again), and the summary counts it; with CORVANE_SHOTS set, a picture of it.
TEST_F(FrameTest, TheManagementListFollowsACityFoundedWhileItIsShown) {
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {}); // the founding's message
    ASSERT_TRUE(frame.OpenGame(path_));
    CChildFrame* child = frame.ActiveChild();
    CCorvane95View& view = child->View();
    ManagementWindow& mng = child->Management();
    mng.show();
    QApplication::processEvents();
    view.repaint();
    mng.findChildren<QRadioButton*>().value(0)->setChecked(true);
    ASSERT_EQ(mng.List()->topLevelItemCount(), 1);
    QTreeWidgetItem* aarlund = mng.List()->topLevelItem(0);

    child->Document().SetTile(31, 20, 91); // a city site beside the soldier
    child->Document().cityNames.SetNames({"Kieselau"});
    ASSERT_TRUE(frame.RunCommand(cmd::kNextUnit));
    QTest::keyClick(&view, Qt::Key_Right);
    const GameObject* founded = nullptr;
    for (const GameObject& o : child->Document().objects)
        if (o.Kind() == ObjectKind::City && o.x == 31 && o.y == 20)
            founded = &o;
    ASSERT_NE(founded, nullptr);
    const auto& city = static_cast<const City&>(*founded);
    ASSERT_EQ(mng.List()->topLevelItemCount(), 2);
    EXPECT_GE(mng.List()->indexOfTopLevelItem(aarlund), 0); // the old row stayed
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < mng.List()->topLevelItemCount(); ++i)
        if (mng.List()->topLevelItem(i)->data(0, Qt::UserRole).toUInt() == city.id)
            row = mng.List()->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(city.Name(), "Kieselau");
    EXPECT_EQ(row->text(0), QStringLiteral("Kieselau")); // named: not the nameless city first put in
    EXPECT_TRUE(mng.findChildren<QLabel*>().value(0)->text().startsWith(QStringLiteral("2 St")));

    const QByteArray shots = qgetenv("CORVANE_SHOTS");
    if (!shots.isEmpty()) {
        QApplication::processEvents();
        mng.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/management_after_founding.png"));
    }
    frame.QuitWithoutAsking();
}

// Which game commands a game offers: a single player has nobody to write to or make peace with.
TEST_F(FrameTest, GameCommandsAreOfferedWhereTheyMakeSense) {
    frame.resize(1280, 800);
    frame.show();
    frame.UpdateCommands();
    for (const int id : {cmd::kEndTurn, cmd::kExpectedIncome, cmd::kTaxRate, cmd::kFindCity,
                         cmd::kPeaceTreaties, cmd::kSendMail, cmd::kReadMail})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id; // no game open
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    frame.UpdateCommands();
    for (const int id : {cmd::kEndTurn, cmd::kExpectedIncome, cmd::kTaxRate, cmd::kFindCity})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    for (const int id : {cmd::kPeaceTreaties, cmd::kSendMail, cmd::kReadMail})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    frame.QuitWithoutAsking();
}

// Two players at one computer: the saved game opens behind the curtain until its player confirms; the
// end of turn hands over behind it again; mail waits in the recipient's file until his turn begins, and
// the files follow the game to a new name.
TEST_F(FrameTest, HotSeatTurnsHandOverBehindACurtainAndDeliverMail) {
    EditStoredGame([](CCorvane95Doc& doc) {
        doc.playerCount = 2;
        doc.players[1].SetName("Bert"); // no base yet: his turn comes next
    });
    test::Answerer answer(frame, {});
    CChildFrame* child = OpenAnswered(answer);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].text, QStringLiteral("Kommandant Anna, Sie sind jetzt an der Reihe!"));
    EXPECT_TRUE(answer.seen[0].curtained);
    EXPECT_TRUE(answer.seen[0].viewBlank);
    EXPECT_TRUE(answer.seen[0].listsBlank);
    EXPECT_FALSE(answer.seen[0].endTurnEnabled);
    EXPECT_FALSE(child->View().Curtained());
    EXPECT_EQ(child->Management().List()->topLevelItemCount(), 1); // Anna's city is back
    frame.UpdateCommands();
    for (const int id : {cmd::kEndTurn, cmd::kPeaceTreaties, cmd::kSendMail, cmd::kReadMail})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;

    ASSERT_TRUE(frame.RunCommand(cmd::kReadMail));
    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_EQ(answer.seen[1].text, QStringLiteral("Keine neuen Nachrichten."));

    const std::string bertsMail = MailFilePath(child->HotSeatGamePath(), "Bert");
    child->Rules().Reports().SendMail("Anna", "Bert", "Inter Player Mail", {"Frieden?"});
    ASSERT_TRUE(std::filesystem::exists(bertsMail));
    frame.SetStatusText(QStringLiteral("Annas letzte Meldung"));
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    EXPECT_EQ(child->Document().localPlayer, 1);
    QTest::qWait(50); // the mail fetch is posted after the turn start
    bool handedOver = false;
    bool mailShown = false;
    for (const test::Popup& p : answer.seen) {
        if (p.text == QStringLiteral("Kommandant Bert, Sie sind jetzt an der Reihe!")) {
            handedOver = true;
            EXPECT_TRUE(p.curtained && p.viewBlank && p.listsBlank);
            EXPECT_EQ(p.statusLine, QStringLiteral("Fertig!")); // nothing of Anna's turn is left to read
        }
        mailShown = mailShown || p.title == QStringLiteral("Neue Nachrichten");
    }
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(mailShown);
    EXPECT_FALSE(std::filesystem::exists(bertsMail));
    EXPECT_EQ(child->Management().List()->topLevelItemCount(), 0); // Bert owns nothing yet

    // Closing the reader before the end keeps what was not read for later.
    ASSERT_TRUE(AppendMailFile(bertsMail, "Anna", "Dec 13 2026 10:00:00", "Eins", {"Erste"}));
    ASSERT_TRUE(AppendMailFile(bertsMail, "Anna", "Dec 13 2026 10:01:00", "Zwei", {"Zweite"}));
    answer.closeReaders = true;
    ASSERT_TRUE(frame.RunCommand(cmd::kReadMail));
    answer.closeReaders = false;
    const std::vector<MailMessage> kept = ReadMailFile(bertsMail);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].sender, "From: Anna");
    EXPECT_EQ(kept[0].subject, "Subject: Zwei");
    EXPECT_EQ(kept[0].body, std::vector<std::string>{"Zweite"});

    // "Speichern unter": Anna's waiting mail goes along to the new name, and new mail goes there too.
    child->Rules().Reports().SendMail("Bert", "Anna", "Inter Player Mail", {"Ja."});
    const std::string annasMail = MailFilePath(child->HotSeatGamePath(), "Anna");
    ASSERT_TRUE(std::filesystem::exists(annasMail));
    const QString moved = configDir_->filePath(QStringLiteral("Moved.Sav"));
    SaveGameFile(child->Document(), moved.toStdString());
    child->SetPath(moved);
    EXPECT_TRUE(std::filesystem::exists(MailFilePath(moved.toStdString(), "Anna")));
    EXPECT_EQ(child->HotSeatGamePath(), moved.toStdString());
    frame.QuitWithoutAsking();
}

// A game stored on a computer player's turn: that player plays it when the game opens, and the game
// goes on to Anna.
TEST_F(FrameTest, AGameStoredOnAComputersTurnGoesOnWithIt) {
    EditStoredGame([](CCorvane95Doc& doc) {
        doc.playerCount = 2;
        doc.localPlayer = 1;
        doc.players[1].SetName("Rechner");
        doc.players[1].SetStatus(kStatusAutomated);
        doc.players[1].SetComputerLevel(StoredComputerLevel(AiLevel::Easy));
    });
    test::Answerer answer(frame, {});
    CChildFrame* child = OpenAnswered(answer);
    ASSERT_NE(child, nullptr);
    QTest::qWait(50);
    EXPECT_EQ(child->Document().localPlayer, 0);
    EXPECT_TRUE(child->Document().PlayerAt(1).HasBase());
    frame.QuitWithoutAsking();
}

// At one computer each player's look at the map waits for him behind the curtain: his next turn
// begins where he left it, not where the last player was, nor at a corner.
TEST_F(FrameTest, EachPlayerFindsTheMapWhereHeLeftIt) {
    EditStoredGame([](CCorvane95Doc& doc) {
        doc.playerCount = 2;
        doc.players[1].SetName("Bert");
        SeededRandom random(3);
        doc.CreateMap({64, 64, true, false, 10, "", ""}, random);
        CreateUnit(doc, 0, kTypeBase, 20, 15);
        doc.players[0].SetStatus(kStatusBaseEstablished);
        CreateUnit(doc, 1, kTypeBase, 45, 30);
        doc.players[1].SetStatus(kStatusBaseEstablished);
    });
    test::Answerer answer(frame, {});
    CChildFrame* child = OpenAnswered(answer);
    ASSERT_NE(child, nullptr);
    CCorvane95View& view = child->View();
    auto cursor = [&] { return std::pair<int, int>(view.Play().cursorX, view.Play().cursorY); };
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down);
    const std::pair<int, int> annas = cursor();
    // What the map shows behind each message of a turn start, once the curtain is up.
    std::vector<std::pair<QString, std::pair<int, int>>> looks;
    answer.drive = [&](QWidget& w) {
        if (const auto* box = qobject_cast<QMessageBox*>(&w); box && !view.Curtained())
            looks.emplace_back(box->text(), cursor());
        return false;
    };
    int messagesLookedAt = 0;
    auto endTurn = [&] {
        looks.clear();
        ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
        QTest::qWait(50);
        for (const auto& [text, at] : looks) {
            EXPECT_EQ(at, cursor()) << text.toStdString();
            ++messagesLookedAt;
        }
    };

    endTurn();
    ASSERT_EQ(child->Document().localPlayer, 1);
    EXPECT_NE(cursor(), annas);
    QTest::keyClick(&view, Qt::Key_Left);
    const std::pair<int, int> berts = cursor();

    endTurn();
    ASSERT_EQ(child->Document().localPlayer, 0);
    EXPECT_EQ(cursor(), annas);
    endTurn();
    EXPECT_EQ(cursor(), berts);
    EXPECT_GT(messagesLookedAt, 0);
    frame.QuitWithoutAsking();
}

// A computer player at this computer plays its turn when Anna's ends, behind the curtain, and Anna is
// called back as after any other player; the game remembers it as a computer player when saved.
TEST_F(FrameTest, AComputerPlayerTakesItsTurnBetweenAnnasTurns) {
    EditStoredGame([](CCorvane95Doc& doc) {
        doc.playerCount = 2;
        doc.players[1].SetName("Rechner");
        doc.players[1].SetStatus(kStatusAutomated);
        doc.players[1].SetComputerLevel(StoredComputerLevel(AiLevel::Hard));
    });
    test::Answerer answer(frame, {});
    CChildFrame* child = OpenAnswered(answer);
    ASSERT_NE(child, nullptr);
    CCorvane95Doc& doc = child->Document();
    ASSERT_EQ(doc.localPlayer, 0);
    const int turn = doc.turnNumber;

    answer.seen.clear();
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    QTest::qWait(50);
    EXPECT_EQ(doc.localPlayer, 0) << "the computer's turn came and went";
    EXPECT_TRUE(doc.PlayerAt(1).HasBase()) << "it founded its base";
    EXPECT_EQ(doc.turnNumber, turn + 1);
    ASSERT_FALSE(answer.seen.empty());
    EXPECT_EQ(answer.seen[0].text, QStringLiteral("Kommandant Anna, Sie sind jetzt an der Reihe!"));
    EXPECT_TRUE(answer.seen[0].curtained && answer.seen[0].viewBlank);
    EXPECT_FALSE(child->View().Curtained());

    const QString saved = configDir_->filePath(QStringLiteral("MitRechner.Sav"));
    SaveGameFile(doc, saved.toStdString());
    CCorvane95Doc again;
    LoadGameFile(again, saved.toStdString());
    EXPECT_EQ(ComputerLevelOf(again.PlayerAt(1)), AiLevel::Hard);
    frame.QuitWithoutAsking();
}

// Enter on an own city with no unit to choose there opens the city's window.
TEST_F(FrameTest, EnterOnAnOwnCityOpensItsWindow) {
    test::Answerer answer(frame, {});
    CCorvane95View* shown = ShowTestGame();
    ASSERT_NE(shown, nullptr);
    CCorvane95View& view = *shown;
    view.CentreOn(12, 9);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].title, QStringLiteral("Stadt - Aarlund"));
    view.CentreOn(13, 9); // bare land: nothing opens
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(answer.seen.size(), 1u);
    frame.QuitWithoutAsking();
}

// The base opens its window with Enter or a double click even while units stand in it (they are chosen
// from the window); a city with a unit to move still hands Enter to the unit.
TEST_F(FrameTest, TheBaseOpensWithUnitsInside) {
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        CreateUnit(doc, 0, kTypeBase, 20, 15);
        CreateUnit(doc, 0, kTypeSoldier, 20, 15).moves = 14; // a soldier in the base, free to move
        doc.players[0].SetStatus(kStatusBaseEstablished);
        SaveGameFile(doc, path_.toStdString());
    }
    const QString startDir = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(CORVANE_TEST_GAME_DIR)); // the base window's pictures
    test::Answerer answer(frame, {});
    CCorvane95View* shown = ShowTestGame();
    ASSERT_NE(shown, nullptr);
    CCorvane95View& view = *shown;
    view.CentreOn(20, 15);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].title, QStringLiteral("Basis"));
    EXPECT_EQ(view.State().selectedId, 0);

    const ViewGeometry& geo = view.Geometry();
    const auto cell = geo.WindowCellOf(20, 15);
    ASSERT_TRUE(cell);
    const QPoint centre((2 * cell->x + 1) * view.width() / (2 * geo.mapX),
                        (2 * cell->y + 1) * view.height() / (2 * geo.mapY));
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_EQ(answer.seen[1].title, QStringLiteral("Basis"));
    frame.QuitWithoutAsking();
    QDir::setCurrent(startDir);
}

// No heading or name in the management list is cut short, however the widths were stored.
TEST_F(FrameTest, ManagementColumnsShowTheirTextsWhole) {
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        for (GameObject& o : doc.objects)
            if (o.Kind() == ObjectKind::City)
                static_cast<City&>(o).SetName("Alphawarte am Nordmeer");
        SaveGameFile(doc, path_.toStdString());
    }
    QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"))
        .setValue(QStringLiteral("Management Lab/WidthColCities3"), 20);
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    ManagementWindow& mng = frame.ActiveChild()->Management();
    mng.findChildren<QRadioButton*>().value(0)->setChecked(true);
    QTreeWidget* list = mng.List();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QFontMetrics metrics(list->font());
    const QString name = list->topLevelItem(0)->text(0);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Alphawarte am"))); // as long as a city's name may be
    EXPECT_GT(list->columnWidth(0), metrics.horizontalAdvance(name) + 16);
    EXPECT_GT(list->columnWidth(3),
              list->header()->fontMetrics().horizontalAdvance(QStringLiteral("Nahrung")));
    frame.QuitWithoutAsking();
}

// Ending a turn while own units could still move asks first (Enter ends it all the same); "Nein"
// keeps the turn, and a player who ticks the box is not asked again.
TEST_F(FrameTest, EndingATurnWithMovesLeftAsksFirst) {
    QSettings settings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
    settings.setValue(QStringLiteral("Settings/bWarnMovesLeft"), 1);
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    GameCommands& commands = frame.ActiveChild()->Commands();
    {
        BoxReplies replies({QMessageBox::No});
        ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
        ASSERT_EQ(replies.asked.size(), 1);
        EXPECT_TRUE(replies.asked[0].startsWith(QStringLiteral("Einheiten, die noch ziehen können: 1")));
        EXPECT_EQ(replies.defaults[0], QMessageBox::Yes);
        EXPECT_FALSE(commands.LastOutcome()); // the turn goes on
    }
    // Ticking the box: the answer counts, and the question stays away from now on.
    QTimer tick;
    int asked = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->checkBox()) {
            ++asked;
            box->checkBox()->setChecked(true);
        }
        QAbstractButton* press = box->defaultButton();
        if (!press)
            press = box->buttons().value(0);
        if (press)
            press->click();
    });
    tick.start(10);
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    EXPECT_TRUE(commands.LastOutcome());
    EXPECT_EQ(settings.value(QStringLiteral("Settings/bWarnMovesLeft")).toInt(), 0);
    EXPECT_EQ(asked, 1);
    frame.QuitWithoutAsking();
}

// The file dialogs start in the player's own games folder, and "Datei" lists the games opened last,
// newest first, each opening again with one click.
TEST_F(FrameTest, RecentGamesAreListedInTheFileMenu) {
    const QString data = configDir_->filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", data.toUtf8());
    EXPECT_TRUE(CMainFrame::GamesFolder().startsWith(data));
    EXPECT_TRUE(QDir(CMainFrame::GamesFolder()).exists());

    const QString second = configDir_->filePath(QStringLiteral("Zweites.Sav"));
    QFile::remove(second);
    ASSERT_TRUE(QFile::copy(path_, second));
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(second));
    ASSERT_TRUE(frame.OpenGame(path_));
    EXPECT_EQ(CMainFrame::RecentGames().value(0), QFileInfo(path_).absoluteFilePath());
    EXPECT_EQ(CMainFrame::RecentGames().value(1), QFileInfo(second).absoluteFilePath());

    QMenu* file = frame.menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QStringList listed;
    QAction* reopen = nullptr;
    for (QAction* a : file->actions())
        if (a->text().startsWith(u'&') && a->text().at(1).isDigit()) {
            listed << a->text();
            if (a->text().endsWith(QStringLiteral("Zweites.Sav")))
                reopen = a;
        }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 Test.Sav"), QStringLiteral("&2 Zweites.Sav")}));
    ASSERT_NE(reopen, nullptr);
    reopen->trigger();
    EXPECT_EQ(frame.ActiveChild()->GameTitle(), QStringLiteral("Zweites.Sav"));
    EXPECT_EQ(CMainFrame::RecentGames().value(0), QFileInfo(second).absoluteFilePath());
    frame.QuitWithoutAsking();
    qunsetenv("XDG_DATA_HOME");
}

// A goto beyond the turn's moves stays an order: its way is drawn, it is stored beside the saved game
// and read again with it, and the unit walks on at the next turn.
TEST_F(FrameTest, StandingGotoOrdersAreDrawnKeptAndWalkedOn) {
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        doc.players[0].SetStatus(kStatusBaseEstablished); // the turns count, so moves come back
        SaveGameFile(doc, path_.toStdString());
    }
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {});
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    {
        CChildFrame* child = frame.ActiveChild();
        PlaySession& ctx = child->Rules().Context();
        Unit* soldier = nullptr;
        for (GameObject& o : ctx.doc.objects)
            if (o.Kind() == ObjectKind::Unit)
                soldier = &static_cast<Unit&>(o);
        ASSERT_NE(soldier, nullptr);
        ASSERT_TRUE(GoTo(ctx, *soldier, 40, 20));
        ASSERT_EQ(ctx.routes.count(soldier->id), 1u);
        EXPECT_GT(soldier->x, 30);
        // The way still to go shows on the map.
        child->View().CentreOn(36, 20);
        const QImage after = child->View().grab().toImage();
        int yellow = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                yellow += after.pixelColor(x, y) == QColor(255, 214, 64);
        EXPECT_GT(yellow, 20);
        ASSERT_TRUE(frame.RunCommand(cmd::kFileSave));
        EXPECT_TRUE(std::filesystem::exists(path_.toStdString() + ".Routes"));
        ASSERT_TRUE(frame.RunCommand(cmd::kFileClose));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    PlaySession& ctx = frame.ActiveChild()->Rules().Context();
    ASSERT_EQ(ctx.routes.size(), 1u);
    const std::uint16_t id = ctx.routes.begin()->first;
    const int x = ctx.FindUnit(id)->x;
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    ASSERT_NE(ctx.FindUnit(id), nullptr);
    EXPECT_GT(ctx.FindUnit(id)->x, x); // walked on at the new turn
    frame.QuitWithoutAsking();
}

// "Stadt finden" centres the map on the city and keeps clear of it.
TEST_F(FrameTest, FindingACityLeavesItInSight) {
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {});
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    ASSERT_TRUE(frame.RunCommand(cmd::kFindCity));
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].title, QStringLiteral("Stadt finden"));
    const CCorvane95View& view = frame.ActiveChild()->View();
    const QPoint centre = view.mapToGlobal(QPoint(view.width() / 2, view.height() / 2));
    const int cell = view.width() / std::max(1, view.Geometry().mapX);
    EXPECT_FALSE(
        answer.seen[0].place.intersects(QRect(centre - QPoint(cell, cell), QSize(2 * cell, 2 * cell))));
    frame.QuitWithoutAsking();
}

// On a radar smaller than the map, each mark is still a dot of three pixels at least.
TEST_F(FrameTest, RadarMarksStayVisibleOnASmallRadar) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    RadarWindow& radar = frame.ActiveChild()->Radar();
    QTest::mouseDClick(&radar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(radar.RadarMode());
    radar.setFixedSize(90, 60); // a cell and a little more for each cell of the map
    QApplication::processEvents();
    ASSERT_EQ(radar.size(), QSize(90, 60));
    const QImage shot = radar.grab().toImage();
    const Rgb own = Graphics().Colours()[Graphics().sprites.PlayerColour(0)];
    const CCorvane95Doc& doc = frame.ActiveChild()->Document();
    const QSize fitted = QSize(doc.width, doc.height).scaled(radar.size(), Qt::KeepAspectRatio);
    const double cell = static_cast<double>(fitted.width()) / doc.width;
    ASSERT_LT(cell, 2.0);
    const QPoint soldier((radar.width() - fitted.width()) / 2 + static_cast<int>(30.5 * cell),
                         (radar.height() - fitted.height()) / 2 + static_cast<int>(20.5 * cell));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(shot.pixelColor(soldier + QPoint(dx, dy)), QColor(own.r, own.g, own.b))
                << dx << "," << dy;
    frame.QuitWithoutAsking();
}

// The floating toolbar's buttons explain themselves without a click first: tool tips while the toolbar
// is not the active window, and their fly-by texts in the main frame's status line.
TEST_F(FrameTest, ToolbarButtonsExplainThemselves) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    QWidget& toolbar = frame.ActiveChild()->ToolbarWindow();
    EXPECT_TRUE(toolbar.testAttribute(Qt::WA_AlwaysShowToolTips));
    QToolButton* button = nullptr;
    for (QToolButton* b : toolbar.findChildren<QToolButton*>())
        if (b->defaultAction() == frame.Action(cmd::kEndTurn))
            button = b;
    ASSERT_NE(button, nullptr);
    QStatusTipEvent hover(button->defaultAction()->statusTip());
    QApplication::sendEvent(button, &hover);
    EXPECT_EQ(frame.statusBar()->currentMessage(), frame.Action(cmd::kEndTurn)->statusTip());
    EXPECT_FALSE(frame.statusBar()->currentMessage().isEmpty());
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
    frame.QuitWithoutAsking();
}

// The floating windows come back where they were left, start after start.
TEST_F(FrameTest, FloatingWindowsComeBackWhereTheyWereLeft) {
    for (int start = 0; start < 3; ++start) {
        CMainFrame other;
        other.resize(1280, 800);
        other.show();
        ASSERT_TRUE(other.OpenGame(path_));
        QApplication::processEvents();
        ManagementWindow& mng = other.ActiveChild()->Management();
        QWidget& toolbar = other.ActiveChild()->ToolbarWindow();
        if (start == 0) {
            mng.move(300, 200);
            toolbar.move(40, 500);
        } else {
            EXPECT_EQ(mng.pos(), QPoint(300, 200)) << start;
            EXPECT_EQ(toolbar.pos(), QPoint(40, 500)) << start;
        }
        other.QuitWithoutAsking();
        QApplication::processEvents();
    }
}

// The last opponent has nothing left: at the end of the turn he is told he was wiped out (behind the
// curtain, as it is not his screen), and the winner sees the victory once the computer is his again.
TEST_F(FrameTest, AWipedOutOpponentLeavesTheVictory) {
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        doc.playerCount = 2;
        doc.players[1].SetName("Bert");
        doc.players[1].SetStatus(kStatusBaseEstablished); // founded once, owns nothing now
        SaveGameFile(doc, path_.toStdString());
    }
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {});
    ASSERT_TRUE(frame.OpenGame(path_));
    for (int i = 0; i < 50 && answer.seen.empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(answer.seen.size(), 1u); // Anna takes the computer
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    QTest::qWait(30);
    std::vector<QString> texts;
    for (std::size_t i = 1; i < answer.seen.size(); ++i)
        texts.push_back(answer.seen[i].text.isEmpty() ? answer.seen[i].title : answer.seen[i].text);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], QStringLiteral("Bert, Sie wurden ausgelöscht..."));
    EXPECT_TRUE(answer.seen[1].curtained);
    EXPECT_EQ(texts[2], QStringLiteral("Anna, Sie haben GEWONNEN!!"));
    EXPECT_EQ(texts[3], QStringLiteral("Kommandant Anna, Sie sind jetzt an der Reihe!"));
    EXPECT_TRUE(frame.ActiveChild()->Commands().LastOutcome()->victory);
    EXPECT_FALSE(answer.seen.back().curtained); // the victory is shown on Anna's own screen
    EXPECT_FALSE(frame.ActiveChild()->View().Curtained());
    frame.QuitWithoutAsking();
}

TEST_F(FrameTest, ClosingAGameStoresTheManagementWindowsSettings) {
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    ManagementWindow& mng = frame.ActiveChild()->Management();
    auto* bank = mng.findChildren<QCheckBox*>().value(3);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->text(), QStringLiteral("Bank"));
    bank->setCheckState(Qt::Checked);
    EXPECT_EQ(mng.List()->topLevelItemCount(), 0); // the only city has no bank
    mng.findChildren<QRadioButton*>().value(2)->setChecked(true);
    EXPECT_EQ(mng.Kind(), ManageKind::Units);
    EXPECT_EQ(mng.List()->topLevelItemCount(), 1);
    mng.List()->setColumnWidth(0, 123);
    EXPECT_TRUE(frame.RunCommand(cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.ActiveChild(), nullptr);
    QSettings settings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
    EXPECT_EQ(settings.value(QStringLiteral("Management Lab/Manage")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("Management Lab/Bank")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("Management Lab/Farm")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("Management Lab/WidthColUnits1")).toInt(), 123);
    // Untouched columns store what they showed: the default, grown with the font.
    EXPECT_GE(settings.value(QStringLiteral("Management Lab/WidthColCities2")).toInt(), 50);
    EXPECT_FALSE(settings.value(QStringLiteral("Settings/Toolbar")).toByteArray().isEmpty());
    frame.QuitWithoutAsking();
}

TEST_F(FrameTest, QuittingRemembersTheShownWindows) {
    {
        CMainFrame other;
        other.resize(1280, 800);
        other.show();
        ASSERT_TRUE(other.OpenGame(path_));
        QApplication::processEvents();
        ASSERT_TRUE(other.ActiveChild()->Management().isVisible());
        other.QuitWithoutAsking(); // closing hides the tool windows before the game goes
        QApplication::processEvents();
    }
    QSettings settings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
    EXPECT_EQ(settings.value(QStringLiteral("Management Lab/ShowState")).toInt(), 5);
    EXPECT_EQ(settings.value(QStringLiteral("Settings/ShowToolbar")).toInt(), 1);
    EXPECT_FALSE(settings.value(QStringLiteral("Settings/Window")).toByteArray().isEmpty());
}

// A game changed since it was stored asks before it closes, alone or with the whole program: Ja stores
// it, Nein drops the changes, Abbrechen keeps it (and the program) open. An unchanged game asks nothing.
TEST_F(FrameTest, ClosingAChangedGameAsksToSaveIt) {
    const QString question =
        QStringLiteral("Das Spiel wurde seit dem letzten Speichern verändert.\nMöchten Sie es speichern?");
    struct Case {
        bool quit;
        bool change;
        QMessageBox::StandardButton reply;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {false, true, QMessageBox::Yes, true, true},      {false, true, QMessageBox::No, true, false},
        {false, true, QMessageBox::Cancel, false, false}, {false, false, QMessageBox::Cancel, true, false},
        {true, true, QMessageBox::Yes, true, true},       {true, true, QMessageBox::No, true, false},
        {true, true, QMessageBox::Cancel, false, false},  {true, false, QMessageBox::Cancel, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "quit " << c.quit << ", change " << c.change << ", reply " << c.reply);
        SetUp(); // the stored game afresh
        CMainFrame other;
        other.resize(1280, 800);
        other.show();
        ASSERT_TRUE(other.OpenGame(path_));
        QApplication::processEvents();
        CCorvane95View& view = other.ActiveChild()->View();
        view.repaint();
        if (c.change) {
            ASSERT_TRUE(other.RunCommand(cmd::kNextUnit));
            QTest::keyClick(&view, Qt::Key_Right); // the soldier steps from (30,20) to (31,20)
        }
        std::vector<QMessageBox::StandardButton> replies;
        if (c.quit)
            replies.push_back(QMessageBox::Yes); // "wirklich beenden?"
        if (c.change)
            replies.push_back(c.reply);
        BoxReplies answer(replies);
        if (c.quit)
            other.close();
        else
            ASSERT_TRUE(other.RunCommand(cmd::kFileClose));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(static_cast<std::size_t>(answer.asked.size()), replies.size());
        if (c.change) {
            EXPECT_EQ(answer.asked.back(), question);
            EXPECT_EQ(answer.defaults.back(), QMessageBox::Yes);
        }
        if (c.quit)
            EXPECT_EQ(other.isVisible(), !c.closes);
        else
            EXPECT_EQ(other.ActiveChild() == nullptr, c.closes);
        CCorvane95Doc stored;
        LoadGameFile(stored, path_.toStdString());
        int soldierX = -1;
        for (const GameObject& o : stored.objects)
            if (o.type == 11)
                soldierX = o.x;
        EXPECT_EQ(soldierX, c.saved ? 31 : 30);
        other.QuitWithoutAsking();
    }
}

// Storing the game says so in the status line and leaves nothing to ask about at closing; the end of a
// turn changes the game like any other command.
TEST_F(FrameTest, SavingTellsSoAndSettlesTheChanges) {
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {});
    EXPECT_EQ(frame.Action(cmd::kFileSave)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    CChildFrame* child = frame.ActiveChild();
    EXPECT_FALSE(child->Changed());
    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn));
    EXPECT_TRUE(child->Changed());
    ASSERT_TRUE(frame.RunCommand(cmd::kFileSave));
    EXPECT_EQ(PaneText(0), QStringLiteral("Spiel gespeichert."));
    EXPECT_FALSE(child->Changed());
    const std::size_t popups = answer.seen.size();
    ASSERT_TRUE(frame.RunCommand(cmd::kFileClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.ActiveChild(), nullptr);
    EXPECT_EQ(answer.seen.size(), popups);
    frame.QuitWithoutAsking();
}

// "Bauernhöfe kaufen" buys a farm for the own city under the cursor after the price question, and says
// so in the status line where there is none; without a game it is not offered.
TEST_F(FrameTest, FarmsAreBoughtForTheOwnCityAtTheCursor) {
    TileCode grass = 0;
    for (int t = 255; t >= 0; --t)
        if (TerrainClassOfTile(static_cast<TileCode>(t)) == TerrainClass::Grass)
            grass = static_cast<TileCode>(t);
    {
        CCorvane95Doc doc;
        LoadGameFile(doc, path_.toStdString());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    doc.SetTile(12 + dx, 9 + dy, grass);
        doc.players[0].SetMoney(5000);
        SaveGameFile(doc, path_.toStdString());
    }
    frame.resize(1280, 800);
    frame.show();
    frame.UpdateCommands();
    EXPECT_FALSE(frame.Action(cmd::kBuyFarms)->isEnabled()); // no game open
    test::Answerer answer(frame, {});
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    CCorvane95View& view = frame.ActiveChild()->View();
    view.repaint();
    const CCorvane95Doc& doc = frame.ActiveChild()->Document();

    view.CentreOn(13, 9); // bare land
    EXPECT_TRUE(frame.RunCommand(cmd::kBuyFarms));
    EXPECT_EQ(PaneText(0), QStringLiteral("Hier steht keine eigene Stadt."));
    EXPECT_TRUE(answer.seen.empty());
    EXPECT_EQ(doc.CountAdjacentFarms(12, 9), 0);
    EXPECT_EQ(doc.players[0].Money(), 5000);

    view.CentreOn(12, 9);
    EXPECT_TRUE(frame.RunCommand(cmd::kBuyFarms));
    ASSERT_EQ(answer.seen.size(), 1u); // the price, answered with Yes
    EXPECT_EQ(doc.CountAdjacentFarms(12, 9), 1);
    EXPECT_LT(doc.players[0].Money(), 5000);
    EXPECT_TRUE(frame.ActiveChild()->Changed());
    frame.QuitWithoutAsking();
}

// Two games open at once: each window carries its game's name, only the game in front shows its
// floating windows, and "Fenster" lists the games and brings the chosen one to the front.
TEST_F(FrameTest, TwoOpenGamesKeepTheirOwnWindows) {
    const QString second = configDir_->filePath(QStringLiteral("Zweites.Sav"));
    QFile::remove(second);
    ASSERT_TRUE(QFile::copy(path_, second));
    frame.resize(1280, 800);
    frame.show();
    test::Answerer answer(frame, {});
    ASSERT_TRUE(frame.OpenGame(path_));
    QApplication::processEvents();
    CChildFrame* first = frame.ActiveChild();
    ASSERT_TRUE(frame.OpenGame(second));
    QApplication::processEvents();
    CChildFrame* other = frame.ActiveChild();
    ASSERT_NE(first, other);
    EXPECT_EQ(first->GameTitle(), QStringLiteral("Test.Sav"));
    EXPECT_TRUE(other->parentWidget()->windowTitle().startsWith(QStringLiteral("Zweites.Sav")));

    auto shown = [](CChildFrame* game) {
        return std::make_pair(game->ToolbarWindow().isVisible(), game->Management().isVisible());
    };
    EXPECT_EQ(shown(other), std::make_pair(true, true));
    EXPECT_EQ(shown(first), std::make_pair(false, false));
    QMdiArea* area = frame.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->viewMode(), QMdiArea::TabbedView); // a tab for each game, with its name

    QMenu* windows = nullptr;
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == QStringLiteral("&Fenster"))
            windows = a->menu();
    ASSERT_NE(windows, nullptr);
    emit windows->aboutToShow();
    QStringList games;
    for (QAction* a : windows->actions())
        if (a->isCheckable())
            games << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(games, (QStringList{QStringLiteral("&1 Test.Sav"), QStringLiteral("&2 Zweites.Sav *")}));

    // The player hides the second game's toolbar, then brings the first game forward.
    ASSERT_TRUE(frame.RunCommand(cmd::kViewToolbar));
    for (QAction* a : windows->actions())
        if (a->text() == QStringLiteral("&1 Test.Sav"))
            a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame.ActiveChild(), first);
    EXPECT_EQ(shown(first), std::make_pair(true, true));
    EXPECT_EQ(shown(other), std::make_pair(false, false));

    ASSERT_TRUE(frame.RunCommand(cmd::kEndTurn)); // a change shows in the title
    EXPECT_TRUE(first->parentWidget()->isWindowModified());
    EXPECT_FALSE(other->parentWidget()->isWindowModified());

    // Back to the second: it comes back as the player left it.
    for (QAction* a : windows->actions())
        if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+F6")))
            a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame.ActiveChild(), other);
    EXPECT_EQ(shown(other), std::make_pair(false, true));
    EXPECT_EQ(shown(first), std::make_pair(false, false));

    first->CloseWithoutAsking(); // one game left: it fills the work area again
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(area->viewMode(), QMdiArea::SubWindowView);
    EXPECT_TRUE(other->parentWidget()->isMaximized());
    frame.QuitWithoutAsking();
}

} // namespace
} // namespace corvane
