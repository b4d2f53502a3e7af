// The local new-game dialog: its rows and button states as players come and go, the add-player dialog's
// suggestion, the dialog's results, and the main frame's new game from the dialogs to the open window.
#include "dialog_test_env.h"
#include "game/ai/local_seats.h"

#include "ui/child_frame.h"
#include "ui/dialogs/battlefield_list.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_frame.h"

#include "base/text_encoding.h"
#include "game/play/local_game.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fstream>

namespace corvane::test {
namespace {

// Runs `step` on the next modal window of type T, waiting past any other still on its way out.
template <typename T>
void WhenModalIs(std::function<void(T*)> step) {
    // WhenModalOpens hands over whichever modal window opens next; a window of another type, such
    // as one still closing, is passed over by registering the same step again for the window after
    // it, so the step runs on the first T that appears.
    WhenModalOpens([step](QWidget* w) {
        if (auto* t = qobject_cast<T*>(w)) {
            step(t);
            return;
        }
        WhenModalIs<T>(step);
    });
}

// Looks the button up by object name; when it is missing, the current test records a failure
// naming it and the null pointer goes back to the caller.
QPushButton* ButtonOf(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Collects the first-column text of each top-level row of the tree named "players", top to bottom,
// so tests can compare the visible list with a QStringList; no rows give an empty list.
QStringList Rows(QWidget* dialog) {
    QStringList rows;
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("players"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows;
}

// random, clock and sources are declared in this order because sources is built from the other two
// and members are constructed in declaration order; the fixed seed keeps the drawn suggestions the
// same from run to run.
struct NewGameFixture : ::testing::Test {
    SeededRandom random{1};
    SystemClock clock;
    SetupSources sources{random, clock};
    // By the time the body runs every member exists, dir included, so the names file can go into
    // the temporary directory before the doc is prepared for a local game.
    NewGameFixture() {
        DialogTestApp();
        names = dir.filePath(QStringLiteral("PlayerNames.txt")).toStdString();
        // The temporary stream is flushed and closed at the end of this statement, so the four
        // names are on disk before any dialog reads the file.
        std::ofstream(names) << "Anna\nBernd\nCarla\nDora\n";
        PrepareLocalGame(doc, sources);
    }

    // "&Neuer Spieler" with the suggested name, or with `name` typed over it, of the kind at `kind` in the
    // list ("Mensch" first); what the field offered.
    QString Add(NewGameDialog& dialog, const QString& name = {}, bool ok = true, int kind = 0) {
        QString offered;
        // The handler is registered before the click because the click blocks in the add dialog's
        // modal loop; it runs inside that loop and fills offered before Add returns.
        WhenModalIs<AddPlayerDialog>([&](AddPlayerDialog* add) {
            auto* field = add->findChild<QLineEdit*>(QStringLiteral("name"));
            offered = field->text();
            // A picture is taken only on the second add, when one player is already in the
            // document.
            if (doc.playerCount == 1)
                SaveWindowShot(add, "addplayer.png");
            if (!name.isEmpty())
                field->setText(name);
            // The kind is always set, so a call with the default argument picks index 0, the human
            // entry.
            add->findChild<QComboBox*>(QStringLiteral("kind"))->setCurrentIndex(kind);
            // ok accepts the name; cancel closes the dialog without adding anyone.
            ButtonOf(add, ok ? "ok" : "cancel")->click();
        });
        // Opens the AddPlayerDialog modally; the click returns only after the handler above has
        // closed it.
        ButtonOf(&dialog, "addPlayer")->click();
        return offered;
    }

    QTemporaryDir dir;
    std::string names;
    CCorvane95Doc doc;
};

TEST_F(NewGameFixture, FirstPlayerIsOfferedTheAliasAndTheOthersTheFileNames) {
    NewGameDialog dialog(doc, sources, "Jörg", names);
    SaveWindowShot(&dialog, "newgame.png");
    EXPECT_FALSE(ButtonOf(&dialog, "start")->isEnabled());
    EXPECT_FALSE(ButtonOf(&dialog, "removePlayers")->isEnabled());
    EXPECT_TRUE(ButtonOf(&dialog, "mapEditor")->isEnabled()) << "the map editor needs no players";

    // With no players yet, the field offers the alias passed to the dialog.
    EXPECT_EQ(Add(dialog), QStringLiteral("Jörg"));
    EXPECT_EQ(Rows(&dialog), QStringList{QStringLiteral("Jörg")});
    // The document keeps names in Windows-1252, so the UTF-8 literal is converted before
    // comparing.
    EXPECT_EQ(doc.players[0].Name(), Utf8ToCp1252("Jörg"));
    EXPECT_TRUE(ButtonOf(&dialog, "start")->isEnabled());

    // The typed name replaces the suggestion; the suggestion itself comes from the names file, and
    // the check accepts any of its four names.
    const QString second = Add(dialog, QStringLiteral("zora"));
    EXPECT_TRUE(QStringList({"Anna", "Bernd", "Carla", "Dora"}).contains(second)) << second.toStdString();
    // The first letter is made upper case.
    EXPECT_EQ(Rows(&dialog), (QStringList{QStringLiteral("Jörg"), QStringLiteral("Zora")}));

    // Cancelling the add-player dialog adds nobody.
    Add(dialog, {}, false);
    EXPECT_EQ(doc.playerCount, 2);
    EXPECT_EQ(Rows(&dialog).size(), 2);
}

// Computer players join as any player does, marked automated with their level, which the list shows.
TEST_F(NewGameFixture, ComputerPlayersOfEachLevelJoin) {
    NewGameDialog dialog(doc, sources, "Host", names);
    Add(dialog, QStringLiteral("Ida"));
    // A stand-alone AddPlayerDialog that is never executed lets the kind list be read and its
    // level mapping checked without the modal flow.
    AddPlayerDialog probe(QStringLiteral("x"));
    QStringList kinds;
    auto* kind = probe.findChild<QComboBox*>(QStringLiteral("kind"));
    for (int i = 0; i < kind->count(); ++i)
        kinds << kind->itemText(i);
    EXPECT_EQ(kinds.join(u'|'),
              QStringLiteral("Mensch|Computer (Leicht)|Computer (Mittel)|Computer (Schwer)"));
    // Index 3, the last entry, maps to AiLevel::Hard through Level().
    kind->setCurrentIndex(3);
    EXPECT_EQ(probe.Level(), AiLevel::Hard);
    SaveWindowShot(&probe, "addplayer_computer.png");

    // Kind 1 gives Leicht (Easy) and kind 3 Schwer (Hard); each row appends its level in
    // parentheses, as checked below.
    Add(dialog, QStringLiteral("Rechner"), true, 1);
    Add(dialog, QStringLiteral("Denker"), true, 3);
    EXPECT_EQ(Rows(&dialog), (QStringList{QStringLiteral("Ida"), QStringLiteral("Rechner (Computer, Leicht)"),
                                          QStringLiteral("Denker (Computer, Schwer)")}));
    // The human added first has no computer level.
    EXPECT_EQ(ComputerLevelOf(doc.players[0]), std::nullopt);
    EXPECT_EQ(ComputerLevelOf(doc.players[1]), AiLevel::Easy);
    EXPECT_EQ(ComputerLevelOf(doc.players[2]), AiLevel::Hard);
    EXPECT_TRUE(ButtonOf(&dialog, "start")->isEnabled());
    SaveWindowShot(&dialog, "newgame_computers.png");
}

TEST_F(NewGameFixture, AddPlayerDialogKeepsNamesShortAndWantsOne) {
    // The suggested name is 25 characters long; the field's 15-character limit keeps only its
    // first 15.
    AddPlayerDialog add(QStringLiteral("Maximilian von Hohenstein"));
    auto* field = add.findChild<QLineEdit*>(QStringLiteral("name"));
    EXPECT_EQ(field->maxLength(), 15);
    EXPECT_EQ(field->text().size(), 15);
    // A name of only spaces counts as none, so OK stays disabled until real text is typed.
    field->setText(QStringLiteral("   "));
    EXPECT_FALSE(ButtonOf(&add, "ok")->isEnabled());
    field->setText(QStringLiteral("Ida"));
    EXPECT_TRUE(ButtonOf(&add, "ok")->isEnabled());
}

TEST_F(NewGameFixture, TenPlayersFillTheGame) {
    NewGameDialog dialog(doc, sources, "Host", names);
    // Each round first checks that adding is still possible, then fills the next slot with the
    // suggested name.
    for (int i = 0; i < kPlayerSlots; ++i) {
        EXPECT_TRUE(ButtonOf(&dialog, "addPlayer")->isEnabled()) << i;
        Add(dialog);
    }
    EXPECT_EQ(Rows(&dialog).size(), kPlayerSlots);
    // With every slot taken the add button turns off, while start stays available.
    EXPECT_FALSE(ButtonOf(&dialog, "addPlayer")->isEnabled());
    EXPECT_TRUE(ButtonOf(&dialog, "start")->isEnabled());
}

TEST_F(NewGameFixture, RemovingRowsMovesTheOthersUpAndOffersTheNameAgain) {
    NewGameDialog dialog(doc, sources, "Host", names);
    Add(dialog, QStringLiteral("Erik"));
    Add(dialog, QStringLiteral("Fiona"));
    Add(dialog, QStringLiteral("Gert"));
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("players"));

    // Selecting the first row enables removal; the picture shows that state.
    list->topLevelItem(0)->setSelected(true);
    SaveWindowShot(&dialog, "newgame_players.png");
    EXPECT_TRUE(ButtonOf(&dialog, "removePlayers")->isEnabled());
    ButtonOf(&dialog, "removePlayers")->click();
    EXPECT_EQ(Rows(&dialog), (QStringList{QStringLiteral("Fiona"), QStringLiteral("Gert")}));
    EXPECT_EQ(doc.players[0].Name(), "Fiona");
    EXPECT_EQ(doc.players[1].Name(), "Gert");
    // The removed player's record is not dropped: it moves to the last slot, index 9, while the
    // others move up one place.
    EXPECT_EQ(doc.players[9].Name(), "Erik");
    // Removal leaves no row selected, so the button is off again.
    EXPECT_FALSE(ButtonOf(&dialog, "removePlayers")->isEnabled());

    // Several rows at once, the others keeping their order.
    Add(dialog, QStringLiteral("Hanna"));
    // The rows are now Fiona, Gert and Hanna; selecting the first and the third removes Fiona and
    // Hanna and leaves Gert.
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    ButtonOf(&dialog, "removePlayers")->click();
    EXPECT_EQ(Rows(&dialog), QStringList{QStringLiteral("Gert")});
    EXPECT_EQ(doc.playerCount, 1);

    list->topLevelItem(0)->setSelected(true);
    ButtonOf(&dialog, "removePlayers")->click();
    EXPECT_TRUE(Rows(&dialog).isEmpty());
    // With no players left, start is disabled again.
    EXPECT_FALSE(ButtonOf(&dialog, "start")->isEnabled());
}

TEST_F(NewGameFixture, ResultsOfTheButtons) {
    {
        NewGameDialog dialog(doc, sources, "Host", names);
        // Each case registers its handler before exec(), which blocks until the handler closes the
        // dialog; exec's return value is the result under test.
        WhenModalIs<NewGameDialog>([](NewGameDialog* d) { ButtonOf(d, "cancel")->click(); });
        EXPECT_EQ(dialog.exec(), kNewGameCancel);
    }
    {
        NewGameDialog dialog(doc, sources, "Host", names);
        // reject() closes the dialog as Escape does and gives the same result as the cancel
        // button.
        WhenModalIs<NewGameDialog>([](NewGameDialog* d) { d->reject(); });
        EXPECT_EQ(dialog.exec(), kNewGameCancel);
    }
    {
        NewGameDialog dialog(doc, sources, "Host", names);
        WhenModalIs<NewGameDialog>([this](NewGameDialog* d) {
            // Start is disabled until someone is added, so one player is added first, through a
            // nested add dialog.
            Add(*d);
            ButtonOf(d, "start")->click();
        });
        EXPECT_EQ(dialog.exec(), kNewGameStart);
    }
}

TEST_F(NewGameFixture, OnePlayerIsTheLocalPlayerAtOnceSeveralWaitForTheFirstTurn) {
    // One player becomes the local player at once (index 0); with two, localPlayer stays
    // kNoPlayer.
    for (const auto& [players, local] : {std::pair{1, 0}, std::pair{2, int(kNoPlayer)}}) {
        // A fresh document for each case, since the fixture's doc would still carry the players of
        // an earlier round.
        CCorvane95Doc game;
        PrepareLocalGame(game, sources);
        // The dialog is never executed; it is used only to add players into game through its
        // button.
        NewGameDialog dialog(game, sources, "Host", names);
        for (int i = 0; i < players; ++i)
            Add(dialog);
        StartLocalGame(game, sources, "", QDir::currentPath().toStdString());
        EXPECT_EQ(game.localPlayer, local) << players;
    }
}

// The whole "&Neu": the dialogs, the battlefield list closed without a choice, the game window.
TEST(NewLocalGame, OpensTheGameOnTheStandardBattlefieldWhenNoneIsChosen) {
    DialogTestApp();
    // The frame stores its placement; keep that out of the real settings.
    static QTemporaryDir settings;
    // Points native user-scope QSettings at a temporary directory, kept static so it outlives the
    // test while the frame may still write its placement there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CMainFrame frame;
    // Cancelled: no game window.
    WhenModalIs<NewGameDialog>([](NewGameDialog* d) { ButtonOf(d, "cancel")->click(); });
    EXPECT_FALSE(frame.NewLocalGame());
    EXPECT_TRUE(frame.findChild<QMdiArea*>()->subWindowList().isEmpty());

    // Each nested handler is registered just before the click that opens its window, since each
    // click blocks: the add dialog opens from addPlayer, the battlefield list from start.
    WhenModalIs<NewGameDialog>([](NewGameDialog* d) {
        WhenModalIs<AddPlayerDialog>([](AddPlayerDialog* add) {
            add->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Ilse"));
            ButtonOf(add, "ok")->click();
        });
        ButtonOf(d, "addPlayer")->click();
        WhenModalIs<BattlefieldList>([](BattlefieldList* list) { ButtonOf(list, "cancel")->click(); });
        ButtonOf(d, "start")->click();
    });
    // ASSERT, because the lines below dereference the new child window.
    ASSERT_TRUE(frame.NewLocalGame());
    CChildFrame* child = frame.ActiveChild();
    ASSERT_NE(child, nullptr);
    const CCorvane95Doc& game = child->Document();
    // Closing the battlefield list without a choice falls back to kDefaultLocalMap.
    EXPECT_EQ(game.MapPath(), kDefaultLocalMap);
    EXPECT_TRUE(game.HasGrid());
    EXPECT_EQ(game.playerCount, 1);
    EXPECT_EQ(game.players[0].Name(), "Ilse");
    EXPECT_EQ(game.localPlayer, 0);
    // An immediately called lambda gathers the text of every label in the status bar, so the
    // greeting is found whichever label holds it.
    const QStringList status = [&] {
        QStringList texts;
        for (auto* label : frame.statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(status.contains(QStringLiteral("Viel Spaß!"))) << status.join(u'|').toStdString();
    // The first end of turn is posted for later; the frame goes before it runs (its own tests are the
    // turn's).
}

TEST(NewLocalGame, BattlefieldThatCannotBeLoadedIsToldAndLeavesNoGame) {
    DialogTestApp();
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // A directory without the standard battlefield: closing the list without a choice cannot load it.
    QTemporaryDir empty;
    const QString gameDir = QDir::currentPath();
    // The current directory is switched to an empty temporary one, so the standard battlefield
    // cannot be found there.
    QDir::setCurrent(empty.path());
    CMainFrame frame;
    QString told;
    WhenModalIs<NewGameDialog>([&told](NewGameDialog* d) {
        WhenModalIs<AddPlayerDialog>([](AddPlayerDialog* add) {
            add->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Ilse"));
            ButtonOf(add, "ok")->click();
        });
        ButtonOf(d, "addPlayer")->click();
        WhenModalIs<BattlefieldList>([&told](BattlefieldList* list) {
            // The failed load shows a message box while the list's cancel click is still running,
            // so this handler is registered before that click; it keeps the box's text and closes
            // it.
            WhenModalIs<QMessageBox>([&told](QMessageBox* box) {
                told = box->text();
                box->accept();
            });
            ButtonOf(list, "cancel")->click();
        });
        ButtonOf(d, "start")->click();
    });
    const bool started = frame.NewLocalGame();
    // The directory is restored straight after the call, before any check, so later code runs in
    // the game directory again.
    QDir::setCurrent(gameDir);
    EXPECT_FALSE(started);
    EXPECT_FALSE(told.isEmpty());
    EXPECT_TRUE(frame.findChild<QMdiArea*>()->subWindowList().isEmpty());
}

} // namespace
} // namespace corvane::test
