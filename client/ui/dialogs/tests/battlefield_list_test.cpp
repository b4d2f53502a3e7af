// The local battlefield list: the shipped maps with their sizes, a damaged file listed but never chosen,
// the preview, and what OK and cancel give back.
#include "dialog_test_env.h"
#include "game/formats/map_file.h"

#include "ui/dialogs/battlefield_list.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fstream>

namespace corvane::test {
namespace {

// Returns the first entry whose name matches exactly, or nullptr when none does. The pointer
// points into maps, so it stays valid only while maps does.
const BattlefieldEntry* Find(const std::vector<BattlefieldEntry>& maps, const QString& name) {
    for (const auto& m : maps)
        if (m.name == name)
            return &m;
    return nullptr;
}

TEST(BattlefieldList, ListsTheShippedMapsWithTheirSizes) {
    DialogTestApp();
    // Reads the working directory, which must hold the shipped maps.
    const auto maps = ListLocalBattlefields(QDir::currentPath());
    for (const char* name : {"Aldrich", "Borelia", "Doxora", "Blizzard", "Islander", "PikesPeak"}) {
        const BattlefieldEntry* entry = Find(maps, QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(entry->readable) << name;
        CCorvane95Map map;
        LoadMapFile(map, entry->path.toStdString());
        // The size text is the width x height of the map as loaded, and the preview has one pixel
        // per tile.
        EXPECT_EQ(entry->size, QStringLiteral("%1 x %2").arg(map.width).arg(map.height)) << name;
        EXPECT_FALSE(entry->description.isEmpty()) << name;
        const QImage preview = BattlefieldPreview(entry->path);
        EXPECT_EQ(preview.size(), QSize(map.width, map.height)) << name;
    }
    BattlefieldList list(QDir::currentPath());
    SaveWindowShot(&list, "battlefields.png");
}

struct MapDirectory : ::testing::Test {
    // Runs before each test. QStandardPaths test mode points OwnBattlefieldDirectory at a test
    // location, which is then deleted so the player's folder starts empty.
    MapDirectory() {
        DialogTestApp();
        // The player's own battlefields go to a test folder of their own, empty but for what a test puts.
        QStandardPaths::setTestModeEnabled(true);
        QDir(OwnBattlefieldDirectory()).removeRecursively();
        // The temporary directory gets two real maps, a Broken.Map holding plain text, and a
        // notes.txt that is not a map file at all.
        QFile::copy(QDir::current().filePath(QStringLiteral("Borelia.Map")),
                    dir.filePath(QStringLiteral("Borelia.Map")));
        QFile::copy(QDir::current().filePath(QStringLiteral("Doxora.Map")),
                    dir.filePath(QStringLiteral("Doxora.Map")));
        std::ofstream(dir.filePath(QStringLiteral("Broken.Map")).toStdString()) << "no map at all";
        std::ofstream(dir.filePath(QStringLiteral("notes.txt")).toStdString()) << "not a map";
    }
    QTemporaryDir dir;
};

TEST_F(MapDirectory, DamagedFileIsListedWithItsReasonAndCannotBeChosen) {
    const auto maps = ListLocalBattlefields(dir.path());
    // Three entries: notes.txt is not listed, but Broken.Map is, marked unreadable with the reason
    // in its description and no preview.
    ASSERT_EQ(maps.size(), 3u);
    const BattlefieldEntry* broken = Find(maps, QStringLiteral("Broken"));
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->readable);
    EXPECT_TRUE(broken->description.contains(QStringLiteral("Not a Corvane MAP")));
    EXPECT_TRUE(BattlefieldPreview(broken->path).isNull());

    BattlefieldList list(dir.path());
    // The count in the status line includes the damaged file.
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Der Kartograph hat 3 Schlachtfelder gefunden."));
    auto* rows = list.findChild<QTreeWidget*>(QStringLiteral("maps"));
    auto* ok = list.findChild<QPushButton*>(QStringLiteral("ok"));
    // The standard battlefield is chosen from the start.
    ASSERT_NE(rows->currentItem(), nullptr);
    EXPECT_EQ(rows->currentItem()->text(0), QStringLiteral("Borelia"));
    EXPECT_TRUE(ok->isEnabled());
    // Choosing the damaged row turns OK off; clicking OK anyway leaves nothing chosen.
    rows->setCurrentItem(rows->findItems(QStringLiteral("Broken"), Qt::MatchExactly).value(0));
    EXPECT_FALSE(ok->isEnabled());
    SaveWindowShot(&list, "battlefields_damaged.png");
    ok->click();
    EXPECT_FALSE(list.Chosen());
}

TEST_F(MapDirectory, OkGivesTheChosenFileCancelGivesNothing) {
    // Picks Doxora and presses OK inside the modal list; RunBattlefieldList then returns that
    // file's path.
    WhenModalOpens([](QWidget* w) {
        auto* rows = w->findChild<QTreeWidget*>(QStringLiteral("maps"));
        rows->setCurrentItem(rows->findItems(QStringLiteral("Doxora"), Qt::MatchExactly).value(0));
        w->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    const auto chosen = RunBattlefieldList(nullptr, dir.path());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("Doxora.Map"));

    // Cancel gives an empty result.
    WhenModalOpens([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
    EXPECT_FALSE(RunBattlefieldList(nullptr, dir.path()));
}

// Where the game directory may not be written (an installed package), the player's painted and downloaded
// battlefields go to his own folder, and the list shows them after the game's, never twice.
TEST_F(MapDirectory, ThePlayersOwnBattlefieldsJoinTheList) {
    // doxora.Map differs from Doxora.Map only in case and is listed once, after the game's maps.
    // Zwei is new, so the list has four names. The status line counts 4 even when BattlefieldList
    // is built from the game directory alone.
    const QString own = OwnBattlefieldDirectory();
    QFile::copy(dir.filePath(QStringLiteral("Doxora.Map")), QDir(own).filePath(QStringLiteral("doxora.Map")));
    QFile::copy(dir.filePath(QStringLiteral("Doxora.Map")), QDir(own).filePath(QStringLiteral("Zwei.Map")));
    QStringList names;
    for (const BattlefieldEntry& m : ListLocalBattlefields(dir.path(), own))
        names << m.name;
    EXPECT_EQ(names.join(u','), QStringLiteral("Borelia,Broken,Doxora,Zwei"));
    EXPECT_EQ(BattlefieldList(dir.path()).findChild<QLabel*>(QStringLiteral("status"))->text(),
              QStringLiteral("Der Kartograph hat 4 Schlachtfelder gefunden."));

    // An existing directory comes back unchanged; a path that is not there gives the player's own
    // folder instead.
    EXPECT_EQ(BattlefieldStoreDirectory(dir.path()), dir.path());
    EXPECT_EQ(BattlefieldStoreDirectory(dir.filePath(QStringLiteral("not-there"))), own);
    // Removes the folder so later tests start without these copies.
    QDir(own).removeRecursively();
}

} // namespace
} // namespace corvane::test
