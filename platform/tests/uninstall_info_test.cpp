// The uninstall information file: absent, written, read back, and kept beside other contents.
#include "platform/uninstall_info.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

using test::ScratchHome;

TEST(UninstallInfoTest, MissingUntilWritten) {
    ScratchHome home;
    EXPECT_FALSE(UninstallInfoExists());
    EXPECT_FALSE(ReadUninstallPath());
    WriteUninstallInfo("/opt/Corvane");
    EXPECT_TRUE(UninstallInfoExists());
    // A directory without a trailing separator gets one added.
    EXPECT_EQ(ReadUninstallPath(), "/opt/Corvane/");
    EXPECT_EQ(UninstallInfoPath(), home.Root() / "config/Tessarine/Uninstall.conf");
    // The keys appear in this order, not the order WriteUninstallInfo sets them, and the group
    // ends with a blank line.
    EXPECT_EQ(ScratchHome::Read(UninstallInfoPath()), "[Corvane]\n"
                                                      "DisplayName=Corvane 98\n"
                                                      "UnInstallPath=/opt/Corvane/\n"
                                                      "UninstallString=/opt/Corvane/UnInstall\n\n");
}

TEST(UninstallInfoTest, AwkwardPathsRoundTripAndOtherGroupsStay) {
    ScratchHome home;
    ScratchHome::Write(UninstallInfoPath(), "[Other]\nKey=kept\n");
    // Semicolons, quotes, commas, a backslash, a leading blank and non-ASCII letters must all
    // survive a write and a read; each write replaces the previous value.
    for (const std::string dir :
         {"/home/x/Spiele; \"Corvane\", neu/", "/tmp/back\\slash/", " /lead/", "/home/jürgen/Corvane/"}) {
        WriteUninstallInfo(dir);
        EXPECT_EQ(ReadUninstallPath(), dir) << dir;
    }
    // Writing loads the file first, so an unrelated group stays.
    EXPECT_NE(ScratchHome::Read(UninstallInfoPath()).find("[Other]\nKey=kept\n"), std::string::npos);
}

TEST(UninstallInfoTest, GroupWithoutPathExistsButHasNoPath) {
    ScratchHome home;
    ScratchHome::Write(UninstallInfoPath(), "[Corvane]\nDisplayName=Corvane 98\n");
    // Existence needs only the group; the path needs its key as well.
    EXPECT_TRUE(UninstallInfoExists());
    EXPECT_FALSE(ReadUninstallPath());
}

TEST(UninstallInfoTest, UnwritableConfigFails) {
    ScratchHome home;
    // A file where the Tessarine folder belongs makes the write throw.
    ScratchHome::Write(home.Root() / "config/Tessarine", "a file where the folder should be");
    EXPECT_ANY_THROW(WriteUninstallInfo("/opt/Corvane"));
}

} // namespace
} // namespace corvane::platform
