// cvtool archive build, list and extract, end to end.
#include "archive_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace corvane {
namespace {

using namespace corvane::test;
namespace fs = std::filesystem;

// Runs the cvtool binary, whose path comes from the CVTOOL macro, as a shell command with stderr
// merged into stdout, and checks the archive subcommands end to end. build appends a titled
// archive to an executable, list prints it as JSON, and extract writes its files into a directory.
// Failures are checked by exit code and by message text.
struct Run {
    int code;
    std::string out;
};

Run Cvtool(const std::string& arguments) {
    // The arguments are pasted into a shell command line, which is why every path below is wrapped
    // in single quotes.
    FILE* pipe = popen((std::string(CVTOOL) + " " + arguments + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    // Output is collected until fread returns 0. pclose then waits for the process so its exit
    // status can be taken.
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    return {WEXITSTATUS(pclose(pipe)), out};
}

TEST(CvtoolArchiveTest, BuildListExtract) {
    ScratchDir scratch;
    const auto dir = scratch.Path();
    scratch.Write("Tips.txt", ToBytes("tip"));
    scratch.Write("Gr\xC3\xBC\xC3\x9F"
                  "e.txt",
                  ToBytes(std::string(5000, 'g')));
    scratch.Write("prog", ToBytes("#!/bin/sh\nexit 0\n"));
    fs::permissions(dir / "prog", fs::perms::owner_all);
    const std::string files = "'" + (dir / "Tips.txt").string() + "' '" + (dir / "Grüße.txt").string() + "'";

    auto run =
        Cvtool("archive build --title 'Corvane v1.81 German' '" + (dir / "prog").string() + "' " + files);
    ASSERT_EQ(run.code, 0) << run.out;
    run = Cvtool("archive list '" + (dir / "prog").string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["title"], "Corvane v1.81 German");
    // Tips.txt's 3 bytes round up to one 4096-byte block, and the 5000-byte file rounds up to two.
    EXPECT_EQ(j["installedSize"], 4096 + 8192);
    ASSERT_EQ(j["entries"].size(), 2u);
    EXPECT_EQ(j["entries"][0]["name"], "Tips.txt");
    EXPECT_EQ(j["entries"][0]["uncompressedSize"], 3);
    EXPECT_EQ(j["entries"][1]["name"], "Grüße.txt");
    EXPECT_GT(j["entries"][1]["compressedSize"], 0);
    // The first 17 bytes are the original script, still at the front after build.
    EXPECT_EQ(scratch.Read("prog").substr(0, 17), "#!/bin/sh\nexit 0\n");

    run = Cvtool("archive extract '" + (dir / "prog").string() + "' '" + (dir / "out").string() + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(scratch.Read("out/Grüße.txt"), std::string(5000, 'g'));
}

TEST(CvtoolArchiveTest, ErrorsAndFailedEntries) {
    ScratchDir scratch;
    scratch.Write("plain.txt", ToBytes("no archive here"));
    auto run = Cvtool("archive list '" + (scratch.Path() / "plain.txt").string() + "'");
    // A file without an archive trailer makes list exit with 1 and name the problem.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Not a Corvane archive"), std::string::npos);
    // Leaving out --title is treated apart from archive errors and exits with 2.
    EXPECT_EQ(Cvtool("archive build '" + (scratch.Path() / "x").string() + "'").code, 2); // no --title

    Bytes entries = Entry("../up.txt", "x");
    Append(entries, Entry("ok.txt", "ok"));
    scratch.Write("hostile", Carrier("T", entries));
    run = Cvtool("archive extract '" + (scratch.Path() / "hostile").string() + "' '" +
                 (scratch.Path() / "out").string() + "'");
    // One refused entry makes the whole run exit with 1, yet ok.txt after it is still written. The
    // message joins the target directory and the entry name and puts the reason in parentheses.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Can't write file: " + (scratch.Path() / "out").string() +
                           "/../up.txt (unsafe file name)"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(scratch.Read("out/ok.txt"), "ok");
    EXPECT_FALSE(fs::exists(scratch.Path() / "up.txt"));
}

} // namespace
} // namespace corvane
