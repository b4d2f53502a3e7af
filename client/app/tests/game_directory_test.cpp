// The client finds its data beside itself or where the packages put it.
#include "game_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void PutNameFile(const QString& directory) {
    ASSERT_TRUE(QDir().mkpath(directory));
    QFile file(QDir(directory).filePath(QStringLiteral("UnitNames.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(GameDirectory, PrefersTheDataBesideTheProgram) {
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("usr/games"));
    PutNameFile(program);
    PutNameFile(root.filePath(QStringLiteral("usr/share/games/corvane")));
    EXPECT_EQ(corvane::FindGameDirectory(program), program);
}

TEST(GameDirectory, AProgramInGamesFindsTheDataUnderItsOwnPrefix) {
    // A package unpacked under another root than / finds the data of that root, not the system's.
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("usr/games"));
    ASSERT_TRUE(QDir().mkpath(program));
    PutNameFile(root.filePath(QStringLiteral("usr/share/games/corvane")));
    EXPECT_EQ(corvane::FindGameDirectory(program), root.filePath(QStringLiteral("usr/share/games/corvane")));
}

TEST(GameDirectory, WithoutDataAnywhereTheProgramDirectoryIsReported) {
    QTemporaryDir root;
    if (QFileInfo::exists(QStringLiteral("/usr/share/games/corvane/UnitNames.txt")))
        GTEST_SKIP() << "the game is installed on this machine";
    EXPECT_EQ(corvane::FindGameDirectory(root.path()), root.path());
}

} // namespace
