// The new-game sheet: every page check with its message and focus, the players page following the
// style, the weekend boxes, the technology limits, and creating games on a real server, open, private,
// and refused with the sheet coming back as it was.
#include "online_test_env.h"

#include "ui/online/lobby_dialog.h"
#include "ui/online/new_internet_game_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// One row of the page-check table: what is typed into the sheet, which page is checked, and what
// must follow. The focus field names the widget object that must hold focus after a refusal, and
// null skips that check.
struct SheetCase {
    const char* what;
    QString name, battlefield;
    bool alliance;
    bool quick;
    QString hours;
    int minPlayers, maxPlayers;
    int page;
    QString message; // empty: the page may be left
    const char* focus;
};

// Each row builds a fresh sheet, so nothing typed for an earlier row carries into the next one.
TEST(NewInternetGameSheet, ChecksEachPageWithItsMessage) {
    DialogTestApp();
    const QString fill = QStringLiteral("Sie müssen alle Felder ausfüllen um fortzufahren");
    const QString hoursText =
        QStringLiteral("Der maximale Abstand zwischen zwei Zügen muß zwischen 8 und 72 Stunden liegen!");
    const QString letters = QStringLiteral("Sie dürfen nur Zahlen oder Buchstaben in dieses Feld eintragen.");
    // The rows probe the edges. A name with an apostrophe and a space passes, while a digit or a
    // comma is refused. Quick turns of 8 and 72 hours pass, and 7 and 73 fail. Rows on page 1 keep
    // valid page-0 fields. In alliance style the two spin boxes mean players per alliance and
    // number of alliances, so 4x3 gives the refusal naming 12 players and 5x2 passes.
    const SheetCase cases[] = {
        {"a good name", "O'Brien Abend", "Borelia", false, true, "18", 2, 6, 0, {}, nullptr},
        {"name too short", " A ", "Borelia", false, true, "18", 2, 6, 0, fill, "gameName"},
        {"no battlefield chosen", "Abend", "Benutze den Knopf ->", false, true, "18", 2, 6, 0, fill,
         "battlefield"},
        {"digits in the name", "Abend2", "Borelia", false, true, "18", 2, 6, 0, letters, "gameName"},
        {"a comma in the name", "Abend,1", "Borelia", false, true, "18", 2, 6, 0, letters, "gameName"},
        {"quick 7 hours", "Abend", "Borelia", false, true, "7", 2, 6, 0, hoursText, "quickHours"},
        {"quick 8 hours", "Abend", "Borelia", false, true, "8", 2, 6, 0, {}, nullptr},
        {"quick 72 hours", "Abend", "Borelia", false, true, "72", 2, 6, 0, {}, nullptr},
        {"quick 73 hours", "Abend", "Borelia", false, true, "73", 2, 6, 0, hoursText, "quickHours"},
        {"classic 5 hours", "Abend", "Borelia", false, false, "5", 2, 6, 0, hoursText, "classicHours"},
        {"max below min", "Abend", "Borelia", false, true, "18", 4, 3, 1, fill, "maxPlayers"},
        {"max equals min", "Abend", "Borelia", false, true, "18", 4, 4, 1, {}, nullptr},
        {"alliances 4x3", "Abend", "Borelia", true, true, "18", 4, 3, 1,
         QStringLiteral("Ein solches Spiel benötigt 12 Spieler!"), "maxPlayers"},
        {"alliances 5x2", "Abend", "Borelia", true, true, "18", 5, 2, 1, {}, nullptr},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        CNewInternetGameSheet sheet(NewInternetGame{}, nullptr);
        sheet.show();
        Child<QLineEdit>(&sheet, "gameName")->setText(c.name);
        Child<QLineEdit>(&sheet, "battlefield")->setText(c.battlefield);
        Child<QRadioButton>(&sheet, c.alliance ? "styleAlliance" : "styleNormal")->setChecked(true);
        Child<QRadioButton>(&sheet, c.quick ? "typeQuick" : "typeClassic")->setChecked(true);
        // Only the hours field of the chosen type is filled, since by default the other one is
        // disabled.
        Child<QLineEdit>(&sheet, c.quick ? "quickHours" : "classicHours")->setText(c.hours);
        Child<QSpinBox>(&sheet, "minPlayers")->setValue(c.minPlayers);
        Child<QSpinBox>(&sheet, "maxPlayers")->setValue(c.maxPlayers);
        // Moving to page 1 already checks page 0 on the way out. Because the page-1 rows keep the
        // name and battlefield valid, no box appears before any answerer is armed.
        sheet.Pages()->setCurrentIndex(c.page);
        QStringList shown;
        // The answerer is armed only when a box is expected; it presses Ok and records each box
        // text in shown.
        if (!c.message.isEmpty())
            AnswerBoxes({QMessageBox::Ok}, &shown, 500);
        EXPECT_EQ(sheet.CheckPage(c.page), c.message.isEmpty());
        // A failing row must show exactly one box carrying its message, and a passing row must
        // show none.
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Focus is compared only for refused rows, where the check moves focus to the field at
        // fault.
        if (c.focus) {
            ASSERT_NE(sheet.focusWidget(), nullptr);
            EXPECT_EQ(sheet.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
    }
}

// A page that fails its check cannot be left. The tab change is undone, so the index reads 0
// again, and one box was shown. Once page 0 is valid, a jump from 0 straight to 2 is allowed.
TEST(NewInternetGameSheet, LeavingAPageThatFailsStaysOnIt) {
    DialogTestApp();
    CNewInternetGameSheet sheet(NewInternetGame{}, nullptr);
    QStringList shown;
    // This is armed before the tab change, because the box is modal and appears while
    // setCurrentIndex is still running.
    AnswerBoxes({QMessageBox::Ok}, &shown, 500);
    sheet.Pages()->setCurrentIndex(1); // the name is still empty
    EXPECT_EQ(sheet.Pages()->currentIndex(), 0);
    EXPECT_EQ(shown.size(), 1);
    Child<QLineEdit>(&sheet, "gameName")->setText(QStringLiteral("Abend"));
    Child<QLineEdit>(&sheet, "battlefield")->setText(QStringLiteral("Borelia"));
    sheet.Pages()->setCurrentIndex(2);
    EXPECT_EQ(sheet.Pages()->currentIndex(), 2);
}

// First the defaults are checked. Switching to alliance style then relabels and re-limits the
// player boxes and enables noTechTransfer.
TEST(NewInternetGameSheet, PagesFollowTheStyleAndKeepTheRulesApart) {
    DialogTestApp();
    CNewInternetGameSheet sheet(NewInternetGame{}, nullptr);
    auto* min = Child<QSpinBox>(&sheet, "minPlayers");
    auto* max = Child<QSpinBox>(&sheet, "maxPlayers");
    EXPECT_EQ(Child<QLineEdit>(&sheet, "battlefield")->text(), QStringLiteral("Benutze den Knopf ->"));
    EXPECT_TRUE(Child<QRadioButton>(&sheet, "typeQuick")->isChecked());
    EXPECT_TRUE(Child<QLineEdit>(&sheet, "quickHours")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(&sheet, "classicHours")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(&sheet, "password")->text(), QStringLiteral("Keine"));
    EXPECT_EQ(std::make_pair(min->value(), max->value()), std::make_pair(2, 6));
    EXPECT_EQ(Child<QLabel>(&sheet, "minLabel")->text(),
              QStringLiteral("Number of players required to start"));
    EXPECT_FALSE(Child<QCheckBox>(&sheet, "noTechTransfer")->isEnabled());

    // The 4 is set before the switch to show that it is not kept: alliance style resets the pair
    // to 2 and 3.
    min->setValue(4);
    Child<QRadioButton>(&sheet, "styleAlliance")->setChecked(true);
    EXPECT_EQ(std::make_pair(min->value(), max->value()), std::make_pair(2, 3));
    EXPECT_EQ(Child<QLabel>(&sheet, "minLabel")->text(), QStringLiteral("Number of players per alliance"));
    EXPECT_EQ(Child<QLabel>(&sheet, "maxLabel")->text(),
              QStringLiteral("Maximum number of alliances allowed"));
    EXPECT_TRUE(Child<QCheckBox>(&sheet, "noTechTransfer")->isEnabled());

    auto* noWeekends = Child<QCheckBox>(&sheet, "noWeekendTurns");
    auto* weekendsOnly = Child<QCheckBox>(&sheet, "weekendsOnly");
    // The weekend boxes exclude each other, so whichever is checked last clears the other.
    noWeekends->setChecked(true);
    weekendsOnly->setChecked(true);
    EXPECT_FALSE(noWeekends->isChecked());
    noWeekends->setChecked(true);
    EXPECT_FALSE(weekendsOnly->isChecked());

    auto* ground = Child<QComboBox>(&sheet, "lastGround");
    auto* navy = Child<QComboBox>(&sheet, "lastNavy");
    auto* air = Child<QComboBox>(&sheet, "lastAir");
    // Each technology box carries a numeric id in its item data. The first navy item, "Keine",
    // holds 29, and the first air item holds 35.
    EXPECT_EQ(ground->count(), 14);
    EXPECT_EQ(ground->itemText(0), QStringLiteral("Porcupine"));
    EXPECT_EQ(ground->currentText(), QStringLiteral("Corvane"));
    EXPECT_EQ(navy->itemText(0), QStringLiteral("Keine"));
    EXPECT_EQ(navy->itemData(0).toInt(), 29);
    EXPECT_EQ(navy->currentText(), QStringLiteral("Captain"));
    EXPECT_EQ(air->itemData(0).toInt(), 35);
    EXPECT_EQ(air->currentText(), QStringLiteral("Nuclear"));
    navy->setCurrentIndex(0);
    ground->setCurrentIndex(ground->findText(QStringLiteral("Artillery")));

    // Values reports item data, not combo indices. Choosing Artillery gives lastGround 25, navy
    // index 0 gives 29, and the alliance style reads as 1.
    const NewInternetGame values = sheet.Values();
    EXPECT_EQ(values.style, 1);
    EXPECT_EQ(values.lastNavy, 29);
    EXPECT_EQ(values.lastGround, 25);
    EXPECT_TRUE(values.noWeekendTurns);
    EXPECT_FALSE(values.weekendsOnly);
    Child<QLineEdit>(&sheet, "gameName")->setText(QStringLiteral("Abendrunde"));
    Child<QLineEdit>(&sheet, "battlefield")->setText(QStringLiteral("Borelia"));
    // Each page is made current and sized to its hint before its picture is saved, so each picture
    // fits its own page.
    for (int page = 0; page < 3; ++page) {
        sheet.Pages()->setCurrentIndex(page);
        sheet.resize(sheet.sizeHint());
        SaveWindowShot(&sheet, ("sheet" + std::to_string(page) + ".png").c_str());
    }
}

using Creating = OnlineFixture;

// Fills the sheet that opens next and presses OK.
void FillSheet(const QString& name, const QString& password) {
    // This handler must be armed before the call that opens the sheet, and it runs once the sheet
    // is the visible modal window. noPeace is ticked so a reopened sheet can be seen to keep it.
    WhenModalIs<CNewInternetGameSheet>([name, password](CNewInternetGameSheet* sheet) {
        Child<QLineEdit>(sheet, "gameName")->setText(name);
        Child<QLineEdit>(sheet, "battlefield")->setText(QStringLiteral("Borelia"));
        Child<QLineEdit>(sheet, "password")->setText(password);
        Child<QCheckBox>(sheet, "noPeace")->setChecked(true);
        Child<QPushButton>(sheet, "ok")->click();
    });
}

// The password "Keine" makes an open game; any other password makes a private game, which is
// listed with " (Pwd!)" after its name.
TEST_F(Creating, KeineMakesAnOpenGameAPasswordAPrivateOne) {
    LobbyDialog lobby(connection, {});
    ASSERT_TRUE(lobby.Open());
    FillSheet(QStringLiteral("Offen"), QStringLiteral("Keine"));
    lobby.Create();
    FillSheet(QStringLiteral("Privat"), QStringLiteral("Tor"));
    lobby.Create();
    QStringList mine;
    for (int i = 0; i < lobby.MyGames()->topLevelItemCount(); ++i)
        mine << lobby.MyGames()->topLevelItem(i)->text(0);
    // The list is sorted before comparing, because the test does not rely on the order of the
    // lobby's list.
    mine.sort();
    EXPECT_EQ(mine, (QStringList{"Offen", "Privat (Pwd!)"}));

    // Bert's view of the server agrees: the open game is joinable, the private one is listed among
    // private games, and joining it with "Tor" returns an empty string.
    const GameLists open = LoadGameLists(bert, connection.Key(), kJoinableGames);
    ASSERT_EQ(open.games.size(), 1u);
    EXPECT_EQ(open.games[0].name, "Offen");
    const GameLists closed = LoadGameLists(bert, connection.Key(), kPrivateGames);
    ASSERT_EQ(closed.games.size(), 1u);
    EXPECT_EQ(closed.games[0].name, "Privat (Pwd!)");
    EXPECT_EQ(JoinGame(bert, connection.Key(), "Privat (Pwd!)", "Tor"), "");
}

// Bert creates "Abend" first, so the server refuses Anna's game of the same name.
TEST_F(Creating, ARefusalShowsTheServersTextAndReopensTheSheetWithTheValues) {
    BertCreates(Game("Abend"));
    LobbyDialog lobby(connection, {});
    ASSERT_TRUE(lobby.Open());
    QStringList shown;
    NewInternetGame reopened;
    FillSheet(QStringLiteral("Abend"), QStringLiteral("Keine"));
    // The handlers nest. Pressing Ok on the refusal box is what reopens the sheet, so the sheet's
    // handler must be armed inside the box handler before Ok is clicked. Cancelling the reopened
    // sheet ends Create.
    WhenModalIs<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        WhenModalIs<CNewInternetGameSheet>([&](CNewInternetGameSheet* sheet) {
            reopened = sheet->Values();
            Child<QPushButton>(sheet, "cancel")->click();
        });
        box->button(QMessageBox::Ok)->click();
    });
    lobby.Create();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown[0].isEmpty());
    EXPECT_EQ(reopened.name, "Abend");
    EXPECT_EQ(reopened.battlefield, "Borelia");
    EXPECT_TRUE(reopened.noPeace);
    // After the refusal and the cancel, Anna's own list stays empty.
    EXPECT_EQ(lobby.MyGames()->topLevelItemCount(), 0);
}

} // namespace
} // namespace corvane::test
