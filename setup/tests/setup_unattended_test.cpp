// The setup program itself, unattended, installing into scratch folders with HOME and the XDG directories
// pointed there: a full installation with the companion, without it, split volumes, a missing disk,
// hostile entries, damaged archives, and directories that cannot be used.
#include "archive/archive_writer.h"
#include "archive/tests/archive_test_support.h"
#include "platform/published_window.h"
#include "platform/tests/platform_test_support.h"
#include "platform/uninstall_info.h"

#include <gtest/gtest.h>

#include <thread>

namespace corvane {
namespace {

using test::ScratchHome;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

// Opened at the end so tellg gives the size, then rewound to read the whole file.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Each test runs a copy of the built setup program placed in media, so an archive can be appended
// without touching the build output; SETUP_PROGRAM and SCOUTLAMP_PROGRAM are macros giving paths
// to the built programs.
class SetupUnattendedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("ProgramFiles");
        home.UseRecordingOpener();
        fs::create_directories(home.Root() / "media");
        setup = home.Root() / "media/setup";
        fs::copy_file(SETUP_PROGRAM, setup);
    }
    // Appends the archive to the copy of setup.
    void Pack(const std::vector<ArchiveFile>& files, const std::string& title = "Corvane v1.81 German") {
        WriteArchive(setup, title, files);
    }
    test::ProgramRun Run(const std::string& arguments) {
        // The path is quoted for the shell, and the run's current directory is media, where a
        // relative --dir and a next volume such as Disk2 are resolved.
        return test::RunProgram("'" + setup.string() + "' --unattended " + arguments, home.Root() / "media");
    }
    fs::path Target() const { return home.Root() / "Spiele/Corvane"; }

    ScratchHome home;
    fs::path setup;
};

TEST_F(SetupUnattendedTest, InstallsEverythingAndStartsTheCompanion) {
    Pack({{"Intro.pic", Text("intro")},
          {"Scoutlamp.exe", FileBytes(SCOUTLAMP_PROGRAM)},
          {"ReadMe.Txt", Text("Lies mich")},
          {"Tips.txt", Text("Tipp")}});
    // With nothing going wrong, the only output on standard error is the completion line.
    const auto run = Run("--dir '" + Target().string() + "'");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "Corvane Setup abgeschlossen!\n");
    EXPECT_EQ(ScratchHome::Read(Target() / "Intro.pic"), "intro");
    EXPECT_EQ(platform::ReadUninstallPath(), Target().string() + "/");
    const std::string autostart = ScratchHome::Read(home.Root() / "config/autostart/Scoutlamp.desktop");
    EXPECT_NE(autostart.find("Exec=\"" + (Target() / "Scoutlamp.exe").string() + "\""), std::string::npos);
    for (const char* item : {"corvane", "scoutlamp", "corvane-help", "uninstall", "read-me"})
        EXPECT_TRUE(fs::exists(home.Root() / "data/applications/corvane" / (std::string(item) + ".desktop")))
            << item;

    // The companion publishes its title; a second installation asks it to close with command 2.
    std::optional<platform::WindowHandle> companion;
    // Polls up to 200 times at 10 ms, two seconds in all, because the companion starts separately
    // and publishes its title only once it runs.
    for (int i = 0; i < 200 && !(companion = platform::FindWindowByTitlePrefix("Scoutlamp v")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(companion);
    EXPECT_EQ(companion->title, "Scoutlamp v1.0");
    // A second run closes the running companion even without --no-companion's opposite; the loop
    // then waits for its title to vanish.
    EXPECT_EQ(Run("--no-companion --dir '" + Target().string() + "'").code, 0);
    for (int i = 0; i < 200 && platform::FindWindowByTitlePrefix("Scoutlamp v"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(platform::FindWindowByTitlePrefix("Scoutlamp v"));
    // ReadMe.Txt was opened, both times. The opener runs on its own, so its second note may still be
    // on its way.
    const std::string twice =
        (Target() / "ReadMe.Txt").string() + "\n" + (Target() / "ReadMe.Txt").string() + "\n";
    // Waits up to two seconds for the second note, since the opener runs separately.
    for (int i = 0; i < 200 && home.Opened() != twice; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(home.Opened(), twice);
}

// Without --dir the registered directory is used. The packed Scoutlamp.exe is a script that would
// create "started", so its absence after 100 ms shows it was not launched, while the menu entry is
// still written.
TEST_F(SetupUnattendedTest, WithoutCompanionAndWithTheRegisteredDirectory) {
    platform::WriteUninstallInfo(Target().string());
    Pack({{"Scoutlamp.exe", Text("#!/bin/sh\ntouch started\n")}, {"ReadMe.txt", Text("lower-case t")}});
    const auto run = Run("--no-companion");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(Target() / "Scoutlamp.exe"));
    EXPECT_FALSE(fs::exists(home.Root() / "config/autostart/Scoutlamp.desktop"));
    EXPECT_TRUE(fs::exists(home.Root() / "data/applications/corvane/scoutlamp.desktop"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(Target() / "started"));
    EXPECT_EQ(home.Opened(), ""); // "ReadMe.txt" is not "ReadMe.Txt"
}

TEST_F(SetupUnattendedTest, SplitArchiveAcrossVolumesAndAMissingDisk) {
    const std::string big(50000, 'v');
    auto stream = test::Deflate(Text(big));
    for (std::size_t i = 0; i < stream.size(); i += 7) // less compressible
        stream[i] = stream[i];
    // Build the carrier's archive by hand: Intro.pic, then a continuation carrying 20 bytes to Disk2.
    test::Bytes entries = test::Entry("Intro.pic", "intro");
    // The carrier ends its entries with the first 20 bytes of the deflated stream under the name
    // Disk2, the file the next prompt asks for.
    test::Append(entries, test::RawEntry("Disk2", test::Bytes(stream.begin(), stream.begin() + 20), 0));
    test::Bytes program = FileBytes(setup);
    test::Bytes carrier = program;
    test::Append(carrier, test::Bytes{'S', 'p', 'l', 'i', 't', 0});
    test::Append(carrier, entries);
    test::Append(carrier, test::ToBytes("CVrn"));
    // The first little-endian field is the program's own length, the offset where the appended
    // data begins.
    test::PutLe32(carrier, static_cast<std::uint32_t>(program.size()));
    test::PutLe32(carrier, 60000);
    home.Write(setup, std::string(carrier.begin(), carrier.end()));
    // The rewritten file is made executable again so the shell can run it.
    fs::permissions(setup, fs::perms::owner_all);

    auto run = Run("--dir '" + Target().string() + "'");
    // An exit status keeps only its low eight bits, so -1 arrives as 255; Intro.pic was written
    // before the cancelled prompt, and nothing was registered.
    EXPECT_EQ(run.code, 255); // -1
    EXPECT_EQ(run.err, "Bitte nächste Diskette einlegen! (suche nach Disk2)\n");
    EXPECT_EQ(ScratchHome::Read(Target() / "Intro.pic"), "intro");
    EXPECT_FALSE(platform::ReadUninstallPath());

    // The second volume carries the rest of the stream with the uncompressed size of 50000,
    // followed by Tips.txt; once it lies in media the continued entry reassembles into the
    // original bytes.
    test::Bytes volume2 = test::RawEntry("Music.mds", test::Bytes(stream.begin() + 20, stream.end()),
                                         static_cast<std::uint32_t>(big.size()));
    test::Append(volume2, test::Entry("Tips.txt", "tip"));
    home.Write(home.Root() / "media/Disk2", std::string(volume2.begin(), volume2.end()));
    run = Run("--no-companion --dir '" + Target().string() + "'");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ScratchHome::Read(Target() / "Music.mds"), big);
    EXPECT_EQ(ScratchHome::Read(Target() / "Tips.txt"), "tip");
}

// Each entry that would leave the target is refused with its own message, the remaining entries
// still install, and the run ends with code 0.
TEST_F(SetupUnattendedTest, HostileEntriesFailAloneAndNothingLandsOutside) {
    // The writer refuses such names, so the archive is made by hand.
    test::Bytes entries = test::Entry("../escape.txt", "x");
    test::Append(entries, test::Entry("/tmp/corvane-setup-escape", "x"));
    test::Append(entries, test::Entry("Tips.txt", "tip"));
    test::Append(entries, test::EndMarker());
    const test::Bytes program = FileBytes(setup);
    test::Bytes carrier =
        test::Carrier("T", entries, 8192, "CVrn", std::string(program.begin(), program.end()));
    home.Write(setup, std::string(carrier.begin(), carrier.end()));
    fs::permissions(setup, fs::perms::owner_all);
    const auto run = Run("--no-companion --dir '" + Target().string() + "'");
    EXPECT_EQ(run.code, 0);
    const std::string dir = Target().string() + "/";
    EXPECT_EQ(run.err, "Konte Datei: '" + dir +
                           "../escape.txt' nicht schreiben (unsafe file name)\n"
                           "Konte Datei: '" +
                           dir +
                           "/tmp/corvane-setup-escape' nicht schreiben (unsafe file name)\n"
                           "Corvane Setup abgeschlossen!\n");
    EXPECT_FALSE(fs::exists(Target().parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/corvane-setup-escape"));
    EXPECT_EQ(ScratchHome::Read(Target() / "Tips.txt"), "tip");
}

// An archive failure ends the run with code 0 after its message, before the target is created.
TEST_F(SetupUnattendedTest, DamagedOrMissingArchiveAndUnusableDirectories) {
    // No archive on the program at all.
    auto run = Run("--dir '" + Target().string() + "'");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "Unvollständige oder beschädigte Datei.\n");
    EXPECT_FALSE(fs::exists(Target()));

    Pack({{"Tips.txt", Text("tip")}});
    home.Write(home.Root() / "a-file", "x");
    // A path below a regular file has no free-space value, so the run stops with code 1 before
    // installing.
    run = Run("--dir '" + (home.Root() / "a-file/Corvane").string() + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Verfügbarer Platz: (ungült. Ziel)\n");

    // A 300-character component is longer than the usual 255-byte name limit, so creating the
    // directory fails; the system's error text follows the message directly, the run still ends
    // with 0, and nothing is registered.
    const fs::path tooLong = home.Root() / std::string(300, 'n') / "Corvane";
    run = Run("--dir '" + tooLong.string() + "'");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "Das Verzeichnis '" + tooLong.string() +
                           "/' konnte nicht erstellt werden.File name too long\n");
    EXPECT_FALSE(platform::ReadUninstallPath());

    // A relative directory on the command line lies below the current one.
    run = Run("--no-companion --dir Relativ/Corvane");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ScratchHome::Read(home.Root() / "media/Relativ/Corvane/Tips.txt"), "tip");
}

TEST_F(SetupUnattendedTest, AClientWhoseLibrariesAreMissingStopsBeforeAnythingIsUnpacked) {
    // The packed client is this very installer with one needed library renamed to a version nobody has.
    std::vector<std::uint8_t> client = FileBytes(SETUP_PROGRAM);
    const std::string have = "libQt6Widgets.so.6", lacking = "libQt6Widgets.so.9";
    // The name is overwritten in place with one of equal length, so no offset inside the ELF file
    // shifts.
    const auto at = std::search(client.begin(), client.end(), have.begin(), have.end());
    ASSERT_NE(at, client.end());
    std::copy(lacking.begin(), lacking.end(), at);
    Pack({{"corvane98", client}, {"Tips.txt", Text("tip")}});

    const auto run = Run("--dir '" + Target().string() + "'");
    // Code 1, the missing library and its package on one line, and nothing unpacked or registered.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "Corvane kann auf diesem System nicht starten: es fehlen die Bibliotheken libQt6Widgets.so.9. "
              "Installieren Sie sie zuerst, zum Beispiel mit   sudo apt install libqt6widgets6 "
              "und starten Sie Setup dann erneut.\n");
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_FALSE(platform::ReadUninstallPath());

    // The client as built needs nothing this system lacks.
    Pack({{"corvane98", FileBytes(SETUP_PROGRAM)}, {"Tips.txt", Text("tip")}});
    EXPECT_EQ(Run("--no-companion --dir '" + Target().string() + "'").code, 0);
    EXPECT_TRUE(fs::exists(Target() / "Tips.txt"));
}

} // namespace
} // namespace corvane
