// Volume continuation: files split across the carrier and further volumes, a missing volume, and
// continuation entries that name hostile or already-read volumes.
#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "archive_test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace corvane::test;
namespace fs = std::filesystem;

std::string Pseudorandom(std::size_t count, unsigned seed) {
    const Bytes text = PseudorandomText(count, seed);
    return std::string(text.begin(), text.end());
}

class ArchiveVolumeTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(scratch.Path() / "target"); }

    void EnableVolumes(bool answer = true, std::function<void()> onPrompt = {}) {
        reader.EnableVolumes(scratch.Path(), [this, answer, onPrompt](const std::string& volume) {
            prompts.push_back(volume);
            if (onPrompt)
                onPrompt();
            return answer;
        });
    }

    // Extracts everything; returns "name" or "name: reason" per entry in order.
    std::vector<std::string> ExtractAll() {
        std::vector<std::string> seen;
        reader.Open(scratch.Path() / "setup");
        reader.ReadTrailer();
        reader.ReadTitle();
        while (auto entry = reader.NextEntry()) {
            try {
                reader.ExtractEntry((scratch.Path() / "target").string());
                seen.push_back(entry->name);
            } catch (const EntryExtractError& e) {
                seen.push_back(entry->name + ": " + e.what());
            }
        }
        return seen;
    }

    ScratchDir scratch;
    ArchiveReader reader;
    std::vector<std::string> prompts;
};

// Two files split: one between the carrier and volume 2 (with more bytes on each side than the reader
// takes at a time), one between volume 2 and volume 3, which is missing until the user has been asked once.
TEST_F(ArchiveVolumeTest, SplitFilesJoinAcrossVolumes) {
    const std::string credits = Pseudorandom(400000, 1), fin = Pseudorandom(7000, 2);
    const Bytes creditsStream = Deflate(ToBytes(credits)), finStream = Deflate(ToBytes(fin));
    const std::size_t k1 = 150000, k2 = 2500;
    ASSERT_GT(creditsStream.size(), k1 + 70000);

    Bytes carrier = Entry("Intro.pic", "intro");
    Append(carrier, RawEntry("Disk2", Bytes(creditsStream.begin(), creditsStream.begin() + k1), 0));
    scratch.Write("setup", Carrier("T", carrier));

    Bytes volume2 = RawEntry("Credits.mds", Bytes(creditsStream.begin() + k1, creditsStream.end()),
                             static_cast<std::uint32_t>(credits.size()));
    Append(volume2, Entry("Borelia.Map", "map"));
    Append(volume2, RawEntry("dIsK3", Bytes(finStream.begin(), finStream.begin() + k2), 0));
    scratch.Write("Disk2", volume2);

    Bytes volume3 = RawEntry("Fin.pic", Bytes(finStream.begin() + k2, finStream.end()),
                             static_cast<std::uint32_t>(fin.size()));
    Append(volume3, Entry("Tips.txt", "tip"));
    Append(volume3, EndMarker());
    Append(volume3, Entry("after-end.txt", "never"));

    EnableVolumes(true, [&] { scratch.Write("dIsK3", volume3); });
    EXPECT_EQ(ExtractAll(),
              (std::vector<std::string>{"Intro.pic", "Credits.mds", "Borelia.Map", "Fin.pic", "Tips.txt"}));
    EXPECT_EQ(prompts, std::vector<std::string>{"dIsK3"});
    EXPECT_EQ(scratch.Read("target/Credits.mds"), credits);
    EXPECT_EQ(scratch.Read("target/Fin.pic"), fin);
    EXPECT_EQ(scratch.Read("target/Tips.txt"), "tip");
}

TEST_F(ArchiveVolumeTest, CancelledPromptEndsReading) {
    Bytes carrier = Entry("Intro.pic", "intro");
    Append(carrier, RawEntry("disk2", Deflate(ToBytes("abc")), 0));
    scratch.Write("setup", Carrier("T", carrier));
    EnableVolumes(false);
    reader.Open(scratch.Path() / "setup");
    reader.ReadTrailer();
    reader.ReadTitle();
    ASSERT_TRUE(reader.NextEntry());
    reader.ExtractEntry((scratch.Path() / "target").string());
    EXPECT_THROW(reader.NextEntry(), VolumeCancelledError);
    EXPECT_EQ(prompts, std::vector<std::string>{"disk2"});
}

TEST_F(ArchiveVolumeTest, EmptyVolumeEndsTheArchive) {
    Bytes carrier = RawEntry("disk2", Deflate(ToBytes("abc")), 0);
    scratch.Write("setup", Carrier("T", carrier));
    scratch.Write("disk2", {});
    EnableVolumes();
    EXPECT_TRUE(ExtractAll().empty());
}

// A continuation naming a path, or a volume already read, is a failed entry; reading goes on in the
// current volume behind the bytes it carried.
TEST_F(ArchiveVolumeTest, HostileVolumeNamesAreRefused) {
    Bytes carrier = RawEntry("disk/../../escape", Deflate(ToBytes("abc")), 0);
    Append(carrier, RawEntry("DISK2", {}, 0, 0));
    Append(carrier, RawEntry("disk2", Deflate(ToBytes("carried")), 0));
    scratch.Write("setup", Carrier("T", carrier));

    Bytes volume2 = Entry("a.txt", "a");
    Append(volume2, RawEntry("disk2", Deflate(ToBytes("again")), 0)); // itself: a loop
    Append(volume2, Entry("b.txt", "b"));
    scratch.Write("disk2", volume2);
    EnableVolumes();
    // "DISK2" with a compressed size of 0 is the end marker, so it never counts as a continuation.
    EXPECT_EQ(ExtractAll(), (std::vector<std::string>{"disk/../../escape: unsafe file name"}));

    carrier = RawEntry("disk/../../escape", Deflate(ToBytes("abc")), 0);
    Append(carrier, RawEntry("disk2", Deflate(ToBytes("carried")), 0));
    scratch.Write("setup", Carrier("T", carrier));
    // a.txt is the split file: the carried bytes do not belong to its stream, so it fails as damaged.
    EXPECT_EQ(ExtractAll(),
              (std::vector<std::string>{"disk/../../escape: unsafe file name", "a.txt: damaged data",
                                        "disk2: volume already read", "b.txt"}));
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(fs::exists(scratch.Path().parent_path().parent_path() / "escape"));
}

TEST_F(ArchiveVolumeTest, WithoutVolumesADiskEntryIsAFile) {
    Bytes carrier = Entry("disk1", "just a file");
    scratch.Write("setup", Carrier("T", carrier));
    EXPECT_EQ(ExtractAll(), std::vector<std::string>{"disk1"});
    EXPECT_EQ(scratch.Read("target/disk1"), "just a file");
}

} // namespace
} // namespace corvane
