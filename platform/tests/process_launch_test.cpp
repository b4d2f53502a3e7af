// Starting programs detached, and opening files with the default handler (a stand-in on PATH).
#include "platform/process_launch.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <thread>

namespace corvane::platform {
namespace {

using test::ScratchHome;
namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& body) {
    ScratchHome::Write(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// The file the started program writes; it runs detached, so wait a little for it.
std::string WaitForFile(const fs::path& path) {
    // Polls up to 300 times at 10 ms, about three seconds; the extra 20 ms lets a script that
    // creates the file and then appends to it finish its second write before the read.
    for (int i = 0; i < 300 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ScratchHome::Read(path);
}

TEST(ProcessLaunchTest, StartsInTheWorkDirectoryWithArguments) {
    ScratchHome home;
    const auto dir = home.Root() / "game";
    WriteScript(dir / "corvane98", "pwd > started.txt; echo \"$@\" >> started.txt\n");
    // The script writes its working directory and then its arguments, so the expected text checks
    // both the work directory and the argument.
    ASSERT_TRUE(StartProgram((dir / "corvane98").string(), {"Spiel eins"}, dir.string()));
    EXPECT_EQ(WaitForFile(dir / "started.txt"), dir.string() + "\nSpiel eins\n");
}

TEST(ProcessLaunchTest, ReportsWhatCannotBeStarted) {
    ScratchHome home;
    // errno is cleared first so the checks below see what StartProgram itself set: ENOENT for a
    // missing file, EACCES for a file that is not executable. A missing work directory also fails.
    errno = 0;
    EXPECT_FALSE(StartProgram((home.Root() / "missing").string()));
    EXPECT_EQ(errno, ENOENT);
    ScratchHome::Write(home.Root() / "plain.txt", "not a program");
    EXPECT_FALSE(StartProgram((home.Root() / "plain.txt").string()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(StartProgram("/bin/true", {}, (home.Root() / "no-such-dir").string()));
}

TEST(ProcessLaunchTest, OpensDocumentsWithTheHandlerAndStartsPrograms) {
    ScratchHome home;
    const auto bin = home.Root() / "bin";
    // This script, placed first on PATH, records the first argument it gets; the expected text
    // shows that a relative name is resolved against the given directory.
    WriteScript(bin / "xdg-open", "echo \"$1\" > \"" + (home.Root() / "opened.txt").string() + "\"\n");
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    const auto dir = home.Root() / "game";
    ScratchHome::Write(dir / "ReadMe.txt", "read me");
    EXPECT_TRUE(OpenWithDefaultHandler("ReadMe.txt", dir.string()));
    EXPECT_EQ(WaitForFile(home.Root() / "opened.txt"), (dir / "ReadMe.txt").string() + "\n");
    // The name differs only in case, so it names no existing file and opening fails.
    EXPECT_FALSE(OpenWithDefaultHandler("ReadMe.Txt", dir.string()));

    WriteScript(dir / "Scoutlamp.exe", "touch ran.txt\n");
    // An executable is started rather than handed to xdg-open; ran.txt appearing in dir shows it
    // ran with dir as its working directory.
    EXPECT_TRUE(OpenWithDefaultHandler((dir / "Scoutlamp.exe").string(), dir.string()));
    WaitForFile(dir / "ran.txt");
    EXPECT_TRUE(fs::exists(dir / "ran.txt"));
    ::setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
} // namespace corvane::platform
