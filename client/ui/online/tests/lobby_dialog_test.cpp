// The lobby against a real server: both lists with their header, sorting that keeps the selection, the
// stored column widths, joining a private game with its password, opening an own game, and a lost
// connection closing the lobby.
#include "online_test_env.h"

#include "ui/dialogs/help_window.h"
#include "ui/online/game_details_dialog.h"
#include "ui/online/lobby_dialog.h"
#include "ui/online/private_join_dialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// Collects one column top to bottom in the current order, which is how the sort results are
// checked.
QStringList Column(const QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// Expects exactly one exact match in the first column, and returns null when there is none.
QTreeWidgetItem* Row(QTreeWidget* tree, const QString& name) {
    const auto found = tree->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
}

void Select(QTreeWidget* tree, const QString& name) {
    tree->setCurrentItem(Row(tree, name));
}

QSettings Settings() {
    return QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"));
}

using Lobby = OnlineFixture;

TEST_F(Lobby, LoadsBothListsWithTheirHeader) {
    for (const char* name : {"Zeta", "abend", "Berta"})
        BertCreates(Game(name));
    auto mine = Game("Annas Spiel");
    mine.battlefield = "Doxora";
    // This game is made through the fixture's own connection, so it belongs in "my games" rather
    // than the joinable list.
    ASSERT_EQ(CreateGame(*connection.Socket(), mine), "");

    LobbyDialog lobby(connection, {});
    ASSERT_TRUE(lobby.Open());
    // The loading text must appear exactly once, and the last status text is the finished one.
    EXPECT_EQ(statusTexts.filter(QStringLiteral("Spiel Informationen laden...")).size(), 1);
    EXPECT_EQ(statusTexts.back(), QStringLiteral("Fertig!"));
    EXPECT_EQ(lobby.windowTitle(), QStringLiteral("Corvanet Spiele - Anna"));
    EXPECT_TRUE(Child<QLineEdit>(&lobby, "serverTime")->text().contains(QStringLiteral("UTC")));
    EXPECT_EQ(Child<QLineEdit>(&lobby, "serverHost")->text(), QStringLiteral("127.0.0.1"));
    // The count and the joinable list hold only the other player's three games.
    EXPECT_EQ(Child<QLineEdit>(&lobby, "gameCount")->text(), QStringLiteral("3"));
    EXPECT_EQ(lobby.AllGames()->headerItem()->text(0),
              QStringLiteral("Spiele, bei denen ich mitmachen kann"));
    // Before any header click the rows keep the server's order.
    EXPECT_EQ(Column(lobby.AllGames(), 0), (QStringList{"Zeta", "abend", "Berta"})) << "as the server lists";
    EXPECT_EQ(Column(lobby.AllGames(), 2), (QStringList{"Borelia", "Borelia", "Borelia"}));
    EXPECT_EQ(Column(lobby.MyGames(), 0), QStringList{"Annas Spiel"});
    EXPECT_FALSE(lobby.MyGames()->topLevelItem(0)->icon(0).isNull());

    // The name column sorts without regard to case, and the chosen row stays chosen.
    Select(lobby.AllGames(), QStringLiteral("Berta"));
    // The sort ignores case, so "abend" comes before "Berta" although plain code-point order would
    // put it after; the chosen row must still be current and selected after the sort.
    lobby.AllGames()->header()->sectionClicked(0);
    EXPECT_EQ(Column(lobby.AllGames(), 0), (QStringList{"abend", "Berta", "Zeta"}));
    ASSERT_NE(lobby.AllGames()->currentItem(), nullptr);
    EXPECT_EQ(lobby.AllGames()->currentItem()->text(0), QStringLiteral("Berta"));
    EXPECT_TRUE(lobby.AllGames()->currentItem()->isSelected());

    // "Show all" changes the header and adds the player's own game, giving 4 rows.
    Child<QPushButton>(&lobby, "showAll")->click();
    EXPECT_EQ(lobby.AllGames()->headerItem()->text(0), QStringLiteral("Alle Spiele"));
    EXPECT_EQ(lobby.AllGames()->topLevelItemCount(), 4);
    lobby.resize(1100, 480);
    SaveWindowShot(&lobby, "lobby.png");
}

TEST_F(Lobby, HelpShowsTheLobbysPageOfTheManual) {
    LobbyDialog lobby(connection, {});
    ASSERT_TRUE(lobby.Open());
    Child<QPushButton>(&lobby, "help")->click();
    HelpWindow* help = HelpWindow::Existing();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(QFileInfo(help->Browser().source().toLocalFile()).fileName(),
              QStringLiteral("help-lobby.html"));
    EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Spieleliste")));
    delete help;
}

TEST_F(Lobby, SortsTurnsAsNumbersAndKeepsTheColumnWidths) {
    // Widths are stored under "Corvanet/ColWidth/" plus "All" or "My" and the column index. A
    // stored 2 is raised to 5, a column with no stored width gets 120, and 77 is kept as it is.
    Settings().setValue(QStringLiteral("Corvanet/ColWidth/All3"), 2);
    Settings().setValue(QStringLiteral("Corvanet/ColWidth/My1"), 77);
    LobbyDialog lobby(connection, {});
    EXPECT_EQ(lobby.AllGames()->header()->sectionSize(3), 5) << "a width below 5 becomes 5";
    EXPECT_EQ(lobby.AllGames()->header()->sectionSize(0), 120);
    EXPECT_EQ(lobby.MyGames()->header()->sectionSize(1), 77);

    GameLists lists;
    lists.games = {{"Eins", "2/6", "Borelia", "10", "Quick18"},
                   {"Zwei", "3/6", "Doxora", "9", "Classic"},
                   {"Drei", "2/4", "Aldrich", "100", "Double"}};
    lists.myGames = {{"Mein A", "12", "3", "Am Zug"}, {"Mein B", "2", "20", "Gezogen"}};
    lists.count = 3;
    // Fill puts rows in without a server, so only the sorting is tested here.
    lobby.Fill(lists);
    lobby.AllGames()->header()->sectionClicked(3);
    // The turns column sorts as numbers: text order would give "10", "100", "9".
    EXPECT_EQ(Column(lobby.AllGames(), 3), (QStringList{"9", "10", "100"}));
    lobby.MyGames()->header()->sectionClicked(1);
    // In my games, column 1 compares 2 with 12 and column 2 compares 3 with 20, so the two rows
    // swap places between the clicks.
    EXPECT_EQ(Column(lobby.MyGames(), 0), (QStringList{"Mein B", "Mein A"}));
    lobby.MyGames()->header()->sectionClicked(2);
    EXPECT_EQ(Column(lobby.MyGames(), 0), (QStringList{"Mein A", "Mein B"}));

    lobby.AllGames()->header()->resizeSection(4, 99);
    // Closing writes every width back: the resized column as 99, and the raised one as 5 rather
    // than the 2 it had.
    lobby.reject();
    EXPECT_EQ(Settings().value(QStringLiteral("Corvanet/ColWidth/All4")).toInt(), 99);
    EXPECT_EQ(Settings().value(QStringLiteral("Corvanet/ColWidth/All3")).toInt(), 5);
}

TEST_F(Lobby, JoinsAPrivateGameWithItsPassword) {
    auto hidden = Game("Geheim");
    hidden.password = "Tor";
    BertCreates(hidden);
    LobbyDialog lobby(connection, {});
    ASSERT_TRUE(lobby.Open());
    // A private game is left out of the joinable list and shows, with " (Pwd!)" added, only after
    // "show private".
    EXPECT_EQ(lobby.AllGames()->topLevelItemCount(), 0) << "the private game is not in the open list";
    Child<QPushButton>(&lobby, "showPrivate")->click();
    Select(lobby.AllGames(), QStringLiteral("Geheim (Pwd!)"));

    // A wrong password first: the server's text is shown as it stands and nothing changes.
    auto answer = [](const QString& password) {
        WhenModalIs<GameDetailsDialog>([password](GameDetailsDialog* details) {
            EXPECT_EQ(Child<QLineEdit>(details, "name")->text(), QStringLiteral("Geheim (Pwd!)"));
            WhenModalIs<PrivateJoinDialog>([password](PrivateJoinDialog* ask) {
                EXPECT_EQ(ask->windowTitle(), QStringLiteral("Bei privatem Spiel mitmachen"));
                EXPECT_EQ(Child<QLineEdit>(ask, "game")->text(), QStringLiteral("Geheim (Pwd!)"));
                Child<QLineEdit>(ask, "password")->setText(password);
                Child<QPushButton>(ask, "ok")->click();
            });
            Child<QPushButton>(details, "join")->click();
        });
    };
    QStringList shown;
    answer(QStringLiteral("falsch"));
    // The server's refusal comes as one box, with a longer wait allowed.
    AnswerBoxes({QMessageBox::Ok}, &shown, 500);
    lobby.Join();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown[0].isEmpty());
    EXPECT_EQ(lobby.MyGames()->topLevelItemCount(), 0);

    answer(QStringLiteral("Tor"));
    // The right password puts the game among my games and reloads the joinable list.
    lobby.Join();
    EXPECT_EQ(Column(lobby.MyGames(), 0), QStringList{"Geheim (Pwd!)"});
    EXPECT_EQ(lobby.AllGames()->headerItem()->text(0), QStringLiteral("Spiele, bei denen ich mitmachen kann"))
        << "reloaded with the joinable list";

    // Cancelling the details joins nothing.
    BertCreates(Game("Offen"));
    // A new open game appears only after the lobby reloads; closing its details leaves my games at
    // one.
    Child<QPushButton>(&lobby, "update")->click();
    Select(lobby.AllGames(), QStringLiteral("Offen"));
    WhenModalIs<GameDetailsDialog>([](GameDetailsDialog* d) { Child<QPushButton>(d, "close")->click(); });
    lobby.Join();
    EXPECT_EQ(lobby.MyGames()->topLevelItemCount(), 1);
}

TEST_F(Lobby, PlayOpensTheOwnGameAndALostConnectionClosesTheLobby) {
    ASSERT_EQ(CreateGame(*connection.Socket(), Game("Abend")), "");
    std::vector<std::string> opened;
    // The play callback gets the chosen game's name; returning true makes the lobby accept.
    LobbyDialog lobby(connection, [&](const std::string& name) {
        opened.push_back(name);
        return true;
    });
    ASSERT_TRUE(lobby.Open());
    Select(lobby.MyGames(), QStringLiteral("Abend"));
    Child<QPushButton>(&lobby, "play")->click();
    EXPECT_EQ(opened, std::vector<std::string>{"Abend"});
    EXPECT_EQ(lobby.result(), QDialog::Accepted);

    LobbyDialog again(connection, [](const std::string&) { return false; });
    ASSERT_TRUE(again.Open());
    // The result is set to -1 first, so a Rejected result can only come from the handling of the
    // lost connection.
    again.setResult(-1);
    server->Kill9();
    // After the server is killed, reloading fails, the lobby is rejected and the connection counts
    // as logged out.
    EXPECT_FALSE(again.Load(kAllGames));
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_FALSE(connection.LoggedIn());
}

} // namespace
} // namespace corvane::test
