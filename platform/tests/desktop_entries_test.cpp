// Autostart and menu entries: where they go, what they run, and how paths are quoted.
#include "platform/desktop_entries.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane::platform {
namespace {

using test::ScratchHome;

// Each expected value wraps the path in double quotes and puts a backslash before each double
// quote, dollar sign, backquote and backslash. It then doubles every backslash again for the
// file's string escaping, so one backslash in the path becomes four and a double quote becomes two
// backslashes and the quote. A percent sign is doubled instead.
TEST(DesktopEntriesTest, ExecArgumentQuoting) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/Corvane/Scoutlamp.exe", "\"/opt/Corvane/Scoutlamp.exe\""},
        {"/a b/c", "\"/a b/c\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"/$HOME/`x`", "\"/\\\\$HOME/\\\\`x\\\\`\""},
        {"/back\\slash", "\"/back\\\\\\\\slash\""},
        {"/100%/x", "\"/100%%/x\""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ExecArgument(path), expected) << path;
}

TEST(DesktopEntriesTest, AutostartEntryRunsTheProgram) {
    ScratchHome home;
    WriteAutostartEntry("Scoutlamp", "/opt/Corvane/Scoutlamp.exe");
    const std::string entry = ScratchHome::Read(home.Root() / "config/autostart/Scoutlamp.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\nName=Scoutlamp\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/opt/Corvane/Scoutlamp.exe\"\n"), std::string::npos);
}

// Adding an item before its group exists throws; creating the group twice does not. File names are
// the item names lowercased with blanks turned into hyphens ("Read Me" gives read-me.desktop),
// inside the lowercased group folder under the data home.
TEST(DesktopEntriesTest, ProgramGroupItems) {
    ScratchHome home;
    const auto game = home.Root() / "game";
    ScratchHome::Write(game / "corvane98", "#!/bin/sh\n");
    ::chmod((game / "corvane98").c_str(), 0755);
    ScratchHome::Write(game / "ReadMe.Txt", "text");

    EXPECT_ANY_THROW(AddProgramGroupItem("Corvane", (game / "corvane98").string(), "Corvane"));
    CreateProgramGroup("Corvane");
    CreateProgramGroup("Corvane"); // again: fine
    AddProgramGroupItem("Corvane", (game / "corvane98").string(), "Corvane");
    AddProgramGroupItem("Corvane", (game / "ReadMe.Txt").string(), "Read Me");
    AddProgramGroupItem("Corvane", (game / "UnInstall.exe").string(), "UnInstall");

    const auto dir = home.Root() / "data/applications/corvane";
    const std::string program = ScratchHome::Read(dir / "corvane.desktop");
    EXPECT_NE(program.find("Name=Corvane\n"), std::string::npos);
    // An executable item gets a quoted Exec, an unquoted TryExec and its own folder as Path; the
    // text file below is opened through xdg-open instead.
    EXPECT_NE(program.find("Exec=\"" + (game / "corvane98").string() + "\"\n"), std::string::npos);
    EXPECT_NE(program.find("TryExec=" + (game / "corvane98").string() + "\n"), std::string::npos);
    EXPECT_NE(program.find("Path=" + game.string() + "\n"), std::string::npos);
    const std::string readMe = ScratchHome::Read(dir / "read-me.desktop");
    EXPECT_NE(readMe.find("Exec=xdg-open \"" + (game / "ReadMe.Txt").string() + "\"\n"), std::string::npos);
    // UnInstall.exe does not exist, yet its entry is still written.
    EXPECT_TRUE(std::filesystem::exists(dir / "uninstall.desktop"));
}

TEST(DesktopEntriesTest, GroupFailsWhenItsFolderCannotBeMade) {
    ScratchHome home;
    // A file sits where the applications folder belongs, so the group folder cannot be made.
    ScratchHome::Write(home.Root() / "data/applications", "a file");
    EXPECT_ANY_THROW(CreateProgramGroup("Corvane"));
}

} // namespace
} // namespace corvane::platform
