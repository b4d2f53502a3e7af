// The game details against a real server: the fields with their tooltips, the special settings as
// shown (nothing, one line, several), the battlefield download byte for byte with the picture after it,
// and the battlefield list online.
#include "online_test_env.h"

#include "ui/dialogs/battlefield_list.h"
#include "ui/online/battlefield_download.h"
#include "ui/online/game_details_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <iterator>

namespace corvane::test {
namespace {

// Reads the whole file in binary; a missing file gives an empty vector.
std::vector<char> FileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using Details = OnlineFixture;

// A failed fetch records the server's error text and returns an empty GameDetails, so the test
// goes on.
GameDetails Fetch(CClientSocket& socket, const std::string& name) {
    std::string error;
    auto details = FetchGameDetails(socket, name, error);
    EXPECT_TRUE(details) << error;
    return details.value_or(GameDetails{});
}

TEST_F(Details, ShowsTheFieldsWithTheirTipsAndTheSpecialSettings) {
    BertCreates(Game("Nichts"));
    auto one = Game("Eine");
    one.noPeace = true;
    BertCreates(one);
    auto two = Game("Zwei");
    two.noPeace = true;
    two.noTreasures = true;
    two.style = 1;
    two.minPlayers = 2;
    two.maxPlayers = 3;
    BertCreates(two);

    // The expected special-settings text exactly as shown. With no special settings it is a blank
    // line and then "Kein Kommentar". With one there is a leading newline and the line ends with a
    // newline. With two there is no leading newline and each line ends with one.
    struct Case {
        const char* game;
        QString special;
    } cases[] = {
        {"Nichts", QStringLiteral("\nKein Kommentar")},
        {"Eine", QStringLiteral("\nKeine Friedensverträge\n")},
        {"Zwei", QStringLiteral("Keine Friedensverträge\nKeine Schätze in den Wracks\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // With false as the second argument the dialog has no join button at all; with true, as
        // below, the button is there.
        GameDetailsDialog dialog(Fetch(*connection.Socket(), c.game), false, connection, settings.path());
        EXPECT_EQ(Child<QPlainTextEdit>(&dialog, "special")->toPlainText(), c.special);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("join")), nullptr);
    }

    GameDetailsDialog dialog(Fetch(*connection.Socket(), "Zwei"), true, connection, settings.path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spiel Details"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "name")->text(), QStringLiteral("Zwei"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "name")->toolTip(), QStringLiteral("Der Name dieses Spiels"));
    EXPECT_EQ(
        Child<QLineEdit>(&dialog, "type")->toolTip(),
        QStringLiteral("Das ist ein Quick Spiel, der nächste Zug beginnt, wenn jeder Spieler seinen Zug "
                       "gemacht hat (Maximal in 18 Stunden)"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "alliance")->toolTip(),
              QStringLiteral(
                  "Die Zahl der Spieler in jedem Team und die Zahl der Teams in diesem Allierten Spiel"));
    EXPECT_EQ(Child<QPushButton>(&dialog, "join")->text(), QStringLiteral("Mitmachen (j)"));
    EXPECT_FALSE(Child<QPushButton>(&dialog, "message")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&dialog, "email")->toolTip().isEmpty());
    auto* players = Child<QTreeWidget>(&dialog, "players");
    // The only player is the one who created the game, and that row carries an icon.
    ASSERT_EQ(players->topLevelItemCount(), 1);
    EXPECT_EQ(players->topLevelItem(0)->text(0), QStringLiteral("Bert"));
    EXPECT_FALSE(players->topLevelItem(0)->icon(0).isNull());

    // Each game type has its own tip. The quick tip ends with its time limit, 18 hours in the
    // dialog above and 48 hours here.
    EXPECT_EQ(GameTypeTip("Classic"), QStringLiteral("Das ist ein Classic Spiel: ein Zug alle 24 Stunden"));
    EXPECT_EQ(GameTypeTip("Double"), QStringLiteral("Das ist ein Double Spiel: ein Zug alle 12 Stunden"));
    EXPECT_TRUE(GameTypeTip("Quick48").endsWith(QStringLiteral("(Maximal in 48 Stunden)")));
}

TEST_F(Details, LoadsTheBattlefieldByteForByteAndShowsItsPicture) {
    auto game = Game("Karte");
    game.battlefield = "Doxora";
    BertCreates(game);
    GameDetailsDialog dialog(Fetch(*connection.Socket(), "Karte"), false, connection, settings.path());
    // The preview stays empty until the battlefield file exists in the settings directory.
    EXPECT_TRUE(dialog.Preview().isNull()) << "no local file yet";
    // The click downloads into the fixture's settings directory; the file is checked byte for byte
    // against the copy in the game directory, which is the current directory.
    Child<QPushButton>(&dialog, "loadMap")->click();
    const QString written = settings.filePath(QStringLiteral("Doxora.Map"));
    const auto shipped = FileBytes(QDir::current().filePath(QStringLiteral("Doxora.Map")));
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(FileBytes(written), shipped);
    EXPECT_FALSE(dialog.Preview().isNull());
    EXPECT_TRUE(connection.LoggedIn()) << "the integrity exchange after the download passed";
    SaveWindowShot(&dialog, "details.png");
}

TEST_F(Details, RefusesBattlefieldNamesThatLeaveTheGameDirectory) {
    // Letters, spaces, digits, hyphen, underscore, apostrophe and a Latin-1 letter pass. An empty
    // name, either path separator, a parent step, a file extension and "~" are all refused.
    for (const char* good : {"Borelia", "Pikes Peak", "Old-Town_2", "O'Hara",
                             "M\xFC"
                             "hle"})
        EXPECT_TRUE(SafeBattlefieldName(good)) << good;
    for (const char* bad : {"", "../corvanet", "a/b", "a\\b", "Borelia.Map", "~"})
        EXPECT_FALSE(SafeBattlefieldName(bad)) << bad;
    QStringList shown;
    // A refused name shows one box, ends with Failed and writes no map file; the box answerer gets
    // a longer wait for it.
    AnswerBoxes({QMessageBox::Ok}, &shown, 500);
    EXPECT_EQ(
        DownloadBattlefieldFile(nullptr, connection, "../corvanet", settings.path(), QStringLiteral("x")),
        DownloadResult::Failed);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(QDir(settings.path()).entryList({QStringLiteral("*.Map")}).isEmpty());
}

TEST_F(Details, TheBattlefieldListOnlineListsTheServersMapsAndDownloads) {
    BattlefieldList list(settings.path(), &connection);
    auto* rows = Child<QTreeWidget>(&list, "maps");
    ASSERT_GE(rows->topLevelItemCount(), 6);
    EXPECT_EQ(
        Child<QLabel>(&list, "status")->text(),
        QStringLiteral("Der Corvanet Kartograph hat %1 Karten gefunden.").arg(rows->topLevelItemCount()));
    rows->setCurrentItem(rows->findItems(QStringLiteral("Aldrich"), Qt::MatchExactly).value(0));
    // Choosing a map that is not downloaded yet shows no preview; after the download the file
    // matches byte for byte and the preview appears.
    EXPECT_TRUE(Child<BattlefieldPreviewPane>(&list, "preview")->Image().isNull());
    Child<QPushButton>(&list, "download")->click();
    EXPECT_EQ(FileBytes(settings.filePath(QStringLiteral("Aldrich.Map"))),
              FileBytes(QDir::current().filePath(QStringLiteral("Aldrich.Map"))));
    EXPECT_FALSE(Child<BattlefieldPreviewPane>(&list, "preview")->Image().isNull());

    connection.Delete();
    // Without a connection the list is built from local files: a different status line and no
    // download button.
    BattlefieldList offline(settings.path(), &connection);
    EXPECT_EQ(Child<QLabel>(&offline, "status")->text(),
              QStringLiteral("Der Kartograph hat 1 Schlachtfelder gefunden."));
    EXPECT_EQ(offline.findChild<QPushButton*>(QStringLiteral("download")), nullptr);
}

} // namespace
} // namespace corvane::test
