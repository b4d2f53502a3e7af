// The patch program itself, unattended, with HOME and the XDG directories in a scratch folder: no
// installation, a damaged patch, a normal patch that closes the client and the companion and starts the
// client again, a removed installation directory, and the ReadMe.
#include "archive/archive_writer.h"
#include "platform/published_window.h"
#include "platform/tests/platform_test_support.h"
#include "platform/uninstall_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <poll.h>
#include <thread>

namespace corvane {
namespace {

using test::ScratchHome;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

// Published titles answered from a thread, as running programs would; records what they are posted.
class RunningPrograms {
public:
    // Every window is published before the thread starts, so each title can be enumerated as soon
    // as the constructor returns.
    explicit RunningPrograms(const std::vector<std::string>& titles) {
        for (const auto& t : titles)
            windows_.push_back(std::make_unique<platform::PublishedWindow>(t));
        thread_ = std::thread([this] {
            while (!stop_) {
                // The 20 ms poll timeout bounds how long the thread takes to notice stop_ when
                // nothing arrives.
                std::vector<pollfd> fds;
                for (auto& w : windows_)
                    fds.push_back({w->Fd(), POLLIN, 0});
                ::poll(fds.data(), fds.size(), 20);
                for (auto& w : windows_)
                    for (const auto& m : w->Poll()) {
                        // posted_ is filled on this thread and read by Posted on the test's
                        // thread, so both take the mutex.
                        std::lock_guard lock(mutex_);
                        posted_.push_back(w->Title() + ": " +
                                          (m.kind == platform::WindowMessage::Kind::Quit
                                               ? "quit"
                                               : std::to_string(m.command)));
                    }
            }
        });
    }
    // The thread is joined before the members are destroyed, so the windows it polls outlive it.
    ~RunningPrograms() {
        stop_ = true;
        thread_.join();
    }
    std::vector<std::string> Posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    std::vector<std::unique_ptr<platform::PublishedWindow>> windows_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> posted_;
};

class PatchUnattendedTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.UseRecordingOpener();
        fs::create_directories(home.Root() / "download");
        patch = home.Root() / "download/Patch";
        // Each test gets its own copy of the built patch program; the plain copy carries no
        // archive until WriteArchive writes one onto it.
        fs::copy_file(PATCH_PROGRAM, patch);
        fs::create_directories(Installed());
    }
    test::ProgramRun Run() {
        // The program runs from the download folder; unattended, its messages end up in run.err,
        // one per line.
        return test::RunProgram("'" + patch.string() + "' --unattended", home.Root() / "download");
    }
    fs::path Installed() const { return home.Root() / "Spiele/Corvane"; }
    // A client that notes where it was started.
    std::vector<std::uint8_t> Client() const { return Text("#!/bin/sh\npwd > started.txt\n"); }

    ScratchHome home;
    fs::path patch;
};

TEST_F(PatchUnattendedTest, NoInstallationRegistered) {
    WriteArchive(patch, "Corvane v1.81", {{"corvane98", Client()}});
    auto run = Run();
    // The exit status keeps only the low eight bits, so the -1 return reads as 255.
    EXPECT_EQ(run.code, 255); // -1
    EXPECT_EQ(run.err, "Unable to find Install Info!\n");
    // Information without a directory is no better.
    ScratchHome::Write(platform::UninstallInfoPath(), "[Corvane]\nDisplayName=Corvane 98\n");
    run = Run();
    EXPECT_EQ(run.code, 255);
    EXPECT_EQ(run.err, "Unable to find Install Info!\n");
}

TEST_F(PatchUnattendedTest, MissingOrDamagedArchive) {
    platform::WriteUninstallInfo(Installed().string());
    ScratchHome::Write(Installed() / "Intro.pic", "old");
    const auto run = Run(); // the plain program carries no archive
    EXPECT_EQ(run.code, 1);
    // The update notice appears because it is shown before the archive is opened; the plain
    // program is reported as corrupted, not as missing.
    EXPECT_EQ(run.err, "Your Corvane client will now be updated...\nIncomplete or corrupted file.\n");
    EXPECT_EQ(ScratchHome::Read(Installed() / "Intro.pic"), "old");
}

TEST_F(PatchUnattendedTest, UpdatesClosesRunningProgramsAndRestartsTheClient) {
    platform::WriteUninstallInfo(Installed().string());
    ScratchHome::Write(Installed() / "Intro.pic", "old picture");
    WriteArchive(patch, "Corvane v1.81", {{"corvane98", Client()}, {"Intro.pic", Text("new picture")}});
    // "Corvane" matches neither exact title, "Scoutlamp v1.0" matches the companion prefix, and
    // "Corvane 98" is published before "Corvane 95", so it is the older window and the one told to
    // quit.
    RunningPrograms running({"Corvane", "Scoutlamp v1.0", "Corvane 98", "Corvane 95"});
    const auto run = Run();
    EXPECT_EQ(run.code, 0);
    // Each line break of a message shows as a space here: the report's "\n\n" after the title
    // becomes the two spaces before "Files Updated:".
    EXPECT_EQ(run.err,
              "Your Corvane client will now be updated...\n"
              "Software Updated:      Corvane v1.81  Files Updated:      corvane98      Intro.pic\n");
    EXPECT_EQ(ScratchHome::Read(Installed() / "Intro.pic"), "new picture");
    // The client starts detached, so the test waits up to three seconds for its file, then 20 ms
    // more for the script to finish writing it.
    for (int i = 0; i < 300 && !fs::exists(Installed() / "started.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ScratchHome::Read(Installed() / "started.txt"), Installed().string() + "\n");
    // Only the first client window titled exactly "Corvane 95" or "Corvane 98" is asked to quit.
    EXPECT_EQ(running.Posted(), (std::vector<std::string>{"Scoutlamp v1.0: 2", "Corvane 98: quit"}));
    // Without a ReadMe.Txt entry nothing is handed to the opener.
    EXPECT_EQ(home.Opened(), "");
}

TEST_F(PatchUnattendedTest, RemovedInstallationFailsEveryFile) {
    platform::WriteUninstallInfo(Installed().string());
    // With the directory gone, each extraction fails, the report collapses to "Error", the client
    // cannot be started, and the exit code is still 0.
    fs::remove_all(Installed());
    WriteArchive(patch, "Corvane v1.81", {{"corvane98", Client()}, {"Intro.pic", Text("new")}});
    const auto run = Run();
    EXPECT_EQ(run.code, 0);
    const std::string dir = Installed().string() + "/";
    EXPECT_EQ(run.err, "Your Corvane client will now be updated...\n"
                       "Can't write file: " +
                           dir +
                           "corvane98 (No such file or directory)\n"
                           "Can't write file: " +
                           dir +
                           "Intro.pic (No such file or directory)\n"
                           "Error\n"
                           "Can't execute Corvane98.exe!\n");
}

TEST_F(PatchUnattendedTest, TwentyFilesAndTheReadMe) {
    platform::WriteUninstallInfo(Installed().string());
    // Three files plus Map4 to Map20 make twenty; the eleven named are the first three and Map4 to
    // Map11, and only "ReadMe.Txt", matched by exact case, gets opened.
    std::vector<ArchiveFile> files = {
        {"corvane98", Client()}, {"ReadMe.Txt", Text("neu")}, {"ReadMe.txt", Text("x")}};
    for (int i = 4; i <= 20; ++i)
        files.push_back({"Map" + std::to_string(i) + ".Map", Text("m")});
    WriteArchive(patch, "Corvane v1.81", files);
    const auto run = Run();
    EXPECT_EQ(run.code, 0);
    std::string expected =
        "Software Updated:      Corvane v1.81  Files Updated:      corvane98      ReadMe.Txt      ReadMe.txt";
    for (int i = 4; i <= 11; ++i)
        expected += "      Map" + std::to_string(i) + ".Map";
    expected += "      ...\n";
    EXPECT_TRUE(run.err.ends_with(expected)) << run.err;
    // The ReadMe is opened at the very end of the run, so the test polls Opened() for up to three
    // seconds.
    for (int i = 0; i < 300 && home.Opened().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(home.Opened(), (Installed() / "ReadMe.Txt").string() + "\n");
}

} // namespace
} // namespace corvane
