// ArchiveReader on hand-made carriers: trailer and title, entry lists, damaged and hostile entries.
#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "archive/entry_output.h"
#include "archive_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace corvane {
namespace {

using namespace corvane::test;
namespace fs = std::filesystem;

// Drives ArchiveReader over carriers built byte by byte by the support helpers, so the test
// chooses every header, size and trailer field. Each fixture test calls OpenCarrier, which runs
// Open, ReadTrailer and ReadTitle in that order, before walking the entries with NextEntry and
// ExtractEntry. ExtractAll records one name or one failure per entry. The cases cover trailer and
// title checks, how the entry list ends, damaged or oversized deflate streams, the free-space
// check, refused names, symbolic links, execute permissions and name encoding. Each fixture gets
// its own scratch directory and reader.
struct Extracted {
    std::vector<std::string> names;
    std::vector<std::string> failures; // "name: reason"
};

// Only EntryExtractError is caught, so a bad entry is recorded as "name: reason" and the loop goes
// on to the next header. Any other exception escapes and fails the test. The loop ends when
// NextEntry returns an empty result.
Extracted ExtractAll(ArchiveReader& reader, const fs::path& dir) {
    Extracted result;
    while (auto entry = reader.NextEntry()) {
        try {
            reader.ExtractEntry(dir.string());
            result.names.push_back(entry->name);
        } catch (const EntryExtractError& e) {
            result.failures.push_back(entry->name + ": " + e.what());
        }
    }
    return result;
}

class ArchiveReaderTest : public ::testing::Test {
protected:
    // Writes the carrier, opens it and reads trailer and title.
    std::string OpenCarrier(const Bytes& carrier) {
        // ReadTrailer's return value is the installed size from the trailer and is kept for the
        // tests that check it. ReadTitle's text is what the method returns.
        reader.Open(scratch.Write("carrier", carrier));
        installedSize = reader.ReadTrailer();
        return reader.ReadTitle();
    }
    fs::path Target() {
        // create_directories succeeds when the directory already exists, so a test may call Target
        // more than once.
        fs::create_directories(scratch.Path() / "target");
        return scratch.Path() / "target";
    }
    ScratchDir scratch;
    ArchiveReader reader;
    std::uint32_t installedSize = 0;
};

TEST_F(ArchiveReaderTest, ReadsTitleEntriesAndContents) {
    Bytes entries = Entry("Corvane98.exe", "client");
    Append(entries, Entry("ReadMe.Txt", std::string(5000, 'r')));
    // An entry with empty content must still produce a file, of size zero.
    Append(entries, Entry("Leer.txt", ""));
    Append(entries, EndMarker());
    EXPECT_EQ(OpenCarrier(Carrier("Corvane v1.81 German", entries, 12345)), "Corvane v1.81 German");
    // 12345 goes in as the trailer's last field and comes back unchanged from ReadTrailer.
    EXPECT_EQ(installedSize, 12345u);
    auto result = ExtractAll(reader, Target());
    EXPECT_EQ(result.names, (std::vector<std::string>{"Corvane98.exe", "ReadMe.Txt", "Leer.txt"}));
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(scratch.Read("target/Corvane98.exe"), "client");
    EXPECT_EQ(scratch.Read("target/ReadMe.Txt"), std::string(5000, 'r'));
    EXPECT_TRUE(fs::exists(scratch.Path() / "target/Leer.txt"));
    EXPECT_EQ(fs::file_size(scratch.Path() / "target/Leer.txt"), 0u);
}

TEST_F(ArchiveReaderTest, EndMarkerOrEndOfDataEndsTheList) {
    // Title followed directly by the end marker: nothing.
    OpenCarrier(Carrier("T", EndMarker()));
    EXPECT_FALSE(reader.NextEntry());
    // No end marker: the list ends where the trailer begins, and a header cut short there ends it too.
    Bytes entries = Entry("a.txt", "a");
    // These are four bytes claiming a compressed size of 5, then only two more. The ten-byte
    // header (two four-byte sizes and a two-byte name length) is cut off by the trailer, so the
    // list stops after a.txt.
    Append(entries, Bytes{5, 0, 0, 0, 1, 0});
    OpenCarrier(Carrier("T", entries));
    auto result = ExtractAll(reader, Target());
    EXPECT_EQ(result.names, std::vector<std::string>{"a.txt"});
}

TEST_F(ArchiveReaderTest, SignatureMustMatchExactly) {
    // Lowercase and uppercase variants of the signature, seven bytes (fewer than the twelve-byte
    // trailer) and an empty file must each raise ArchiveSignatureError.
    const std::vector<Bytes> bad = {
        Carrier("T", EndMarker(), 0, "cvrn"),
        Carrier("T", EndMarker(), 0, "CVRN"),
        ToBytes("CVrn\0\0\0"),
        Bytes{},
    };
    for (const auto& carrier : bad) {
        reader.Open(scratch.Write("bad", carrier));
        EXPECT_THROW(reader.ReadTrailer(), ArchiveSignatureError);
    }
    // A title offset that points past the trailer's start is damage too.
    Bytes pastEnd = Carrier("T", EndMarker());
    // The trailer is signature, title offset and installed size, four bytes each. So the bytes
    // eight and seven from the end are the low half of the title offset, and 0xFFFF there lies far
    // beyond this short carrier.
    pastEnd[pastEnd.size() - 8] = 0xFF;
    pastEnd[pastEnd.size() - 7] = 0xFF;
    reader.Open(scratch.Write("bad", pastEnd));
    EXPECT_THROW(reader.ReadTrailer(), ArchiveSignatureError);
}

TEST_F(ArchiveReaderTest, MissingFileCannotBeOpened) {
    // A path that does not exist and an empty path both fail at Open, before any trailer is read.
    EXPECT_THROW(reader.Open(scratch.Path() / "nowhere"), ArchiveOpenError);
    EXPECT_THROW(reader.Open(""), ArchiveOpenError);
}

TEST_F(ArchiveReaderTest, TitleIsAtMost63Characters) {
    const std::string longest(63, 'x');
    Bytes entries = Entry("a.txt", "a");
    Append(entries, EndMarker());
    // 63 characters plus the NUL fill the 64 bytes the title may take, and the first entry still
    // follows right after the NUL.
    EXPECT_EQ(OpenCarrier(Carrier(longest, entries)), longest);
    EXPECT_EQ(reader.NextEntry()->name, "a.txt");

    // Without a NUL among the first 64 bytes, the reader stops after 64 and keeps 63.
    Bytes program = ToBytes("#!/bin/sh\n");
    Bytes unterminated = program;
    // The 64 'y' bytes sit between program and entries with no NUL. The title offset written below
    // is the program length, so the title starts at the first 'y'.
    Append(unterminated, Bytes(64, 'y'));
    Append(unterminated, entries);
    Append(unterminated, ToBytes("CVrn"));
    PutLe32(unterminated, static_cast<std::uint32_t>(program.size()));
    PutLe32(unterminated, 0);
    EXPECT_EQ(OpenCarrier(unterminated), std::string(63, 'y'));
    // The entry list begins right after the 64 bytes read, which is why a.txt is still found.
    EXPECT_EQ(reader.NextEntry()->name, "a.txt");
}

TEST_F(ArchiveReaderTest, DamagedStreamsFailOnlyTheirEntry) {
    Bytes damaged = Deflate(ToBytes("some text"));
    // Index 4 lies past the two-byte zlib header, inside the compressed data.
    damaged[4] ^= 0x55;
    Bytes truncated = Deflate(ToBytes(std::string(3000, 'q') + "tail"));
    truncated.resize(truncated.size() / 2);
    Bytes entries = RawEntry("damaged.txt", damaged, 9);
    Append(entries, RawEntry("toolong.txt", Deflate(ToBytes("twelve bytes")), 6));
    Append(entries, RawEntry("truncated.txt", truncated, 3004));
    Append(entries, RawEntry("garbage.txt", ToBytes("not zlib at all"), 100));
    // A declared size works as a ceiling. shorter.txt inflates to 4 bytes against a declared 400
    // and is accepted, while toolong.txt's 12 bytes against a declared 6 fail.
    Append(entries, RawEntry("shorter.txt", Deflate(ToBytes("four")), 400));
    Append(entries, RawEntry("exact.txt", Deflate(ToBytes("exact")), 5));
    Append(entries, EndMarker());
    OpenCarrier(Carrier("T", entries));
    auto result = ExtractAll(reader, Target());
    EXPECT_EQ(result.failures,
              (std::vector<std::string>{"damaged.txt: damaged data", "toolong.txt: damaged data",
                                        "truncated.txt: damaged data", "garbage.txt: damaged data"}));
    EXPECT_EQ(result.names, (std::vector<std::string>{"shorter.txt", "exact.txt"}));
    EXPECT_EQ(scratch.Read("target/shorter.txt"), "four");
    EXPECT_EQ(scratch.Read("target/exact.txt"), "exact");
    // A failed entry leaves no file under its name in the target.
    EXPECT_FALSE(fs::exists(scratch.Path() / "target/damaged.txt"));
}

TEST_F(ArchiveReaderTest, HugeClaimedSizesNeitherAllocateNorOverrun) {
    // Headers claiming 4 GiB of output or of input in a tiny file: the bytes that are there decide.
    reader.SetSpaceQuery([](const fs::path&) { return std::uint64_t{1} << 40; });
    Bytes entries = RawEntry("big.txt", Deflate(ToBytes("small")), 0xFFFFFFFF);
    Bytes cut = Deflate(ToBytes(std::string(2000, 'c') + "end"));
    // cut.txt's header claims 0xFFFFFFF0 compressed bytes, but the file ends after its shortened
    // stream. The entry fails as damaged, and with no end marker present the list ends there.
    Append(entries, RawEntry("cut.txt", Bytes(cut.begin(), cut.end() - 3), 2003, 0xFFFFFFF0));
    OpenCarrier(Carrier("T", entries));
    auto result = ExtractAll(reader, Target());
    EXPECT_EQ(result.names, std::vector<std::string>{"big.txt"});
    EXPECT_EQ(result.failures, std::vector<std::string>{"cut.txt: damaged data"});
    EXPECT_EQ(scratch.Read("target/big.txt"), "small");
    EXPECT_FALSE(reader.NextEntry());
}

// Streams larger than the pieces they are read and inflated in: what is whole arrives byte for byte,
// what is damaged late, cut short or longer than declared leaves no file and no temporary file behind.
TEST_F(ArchiveReaderTest, LargeEntriesStreamWholeOrNotAtAll) {
    // 3 << 20 is 3 MiB of letters. At roughly two thirds after deflate, the stream is about 2 MiB,
    // well above the asserted 256 KiB.
    const Bytes big = PseudorandomText(3 << 20, 7);
    const Bytes bigStream = Deflate(big);
    ASSERT_GT(bigStream.size(), 256u * 1024); // several input pieces
    const auto bigSize = static_cast<std::uint32_t>(big.size());
    Bytes damaged = bigStream;
    // Damage at three quarters of the stream comes after many pieces have already been inflated
    // and written, so that partial output must be discarded.
    damaged[damaged.size() * 3 / 4] ^= 0x5A;
    const Bytes cut(bigStream.begin(), bigStream.begin() + static_cast<std::ptrdiff_t>(bigStream.size() / 2));
    const Bytes zeros = Deflate(Bytes(4 << 20, 0)); // inflates far past its declared megabyte

    Bytes entries = RawEntry("big.dat", bigStream, bigSize);
    Append(entries, RawEntry("damaged.dat", damaged, bigSize));
    Append(entries, RawEntry("cut.dat", cut, bigSize));
    Append(entries, RawEntry("zeros.dat", zeros, 1 << 20));
    // after.txt is still read after three failed entries, so a failure partway through a stream
    // does not leave the reader off the next header.
    Append(entries, Entry("after.txt", "still read"));
    Append(entries, EndMarker());
    OpenCarrier(Carrier("T", entries));
    const fs::path target = Target();
    const auto result = ExtractAll(reader, target);
    EXPECT_EQ(result.failures, (std::vector<std::string>{"damaged.dat: damaged data", "cut.dat: damaged data",
                                                         "zeros.dat: damaged data"}));
    EXPECT_EQ(result.names, (std::vector<std::string>{"big.dat", "after.txt"}));
    EXPECT_EQ(ToBytes(scratch.Read("target/big.dat")), big);
    std::vector<std::string> left;
    // Listing the whole target catches leftover temporary files as well as partial outputs.
    for (const auto& e : fs::directory_iterator(target))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"after.txt", "big.dat"}));
}

TEST_F(ArchiveReaderTest, EntryLargerThanTheFreeSpaceIsRefusedBeforeWriting) {
    std::vector<fs::path> asked;
    reader.SetSpaceQuery([&](const fs::path& directory) {
        asked.push_back(directory);
        // Every query reports 10 KiB free, whatever directory is asked about.
        return std::uint64_t{10 * 1024};
    });
    // 20 * 1024 + 1 is 20481 bytes, which the message rounds up to 21 KB. fits.txt needs exactly
    // the 10240 bytes reported free and is accepted, so equal is enough.
    Bytes entries = Entry("Credits.mds", std::string(20 * 1024 + 1, 'c'));
    Append(entries, Entry("fits.txt", std::string(10 * 1024, 'f')));
    Append(entries, EndMarker());
    OpenCarrier(Carrier("T", entries));
    const fs::path target = Target();
    const auto result = ExtractAll(reader, target);
    EXPECT_EQ(result.failures,
              std::vector<std::string>{"Credits.mds: not enough disk space: 21 KB needed, 10 KB free"});
    EXPECT_EQ(result.names, std::vector<std::string>{"fits.txt"});
    // The query runs once per entry, whether the entry is refused or not, and is given the target
    // directory each time.
    EXPECT_EQ(asked, (std::vector<fs::path>{target, target}));
    EXPECT_FALSE(fs::exists(target / "Credits.mds"));
}

TEST_F(ArchiveReaderTest, HostileNamesAreRefusedAndNothingLandsOutside) {
    // Absolute paths, parent references, both separator styles, drive prefixes, an embedded NUL,
    // dot names and even "a..b" must all fail with the same reason.
    const std::vector<std::string> hostile = {
        "",
        "/tmp/corvane-escape",
        "../escape.txt",
        "sub/file.txt",
        "sub\\file.txt",
        "C:escape.txt",
        "c:\\x",
        std::string("nul\0.txt", 8),
        "..",
        ".",
        "a..b",
        "/",
    };
    Bytes entries;
    for (const auto& name : hostile)
        Append(entries, Entry(name, "bad"));
    Append(entries, Entry("good.txt", "good"));
    Append(entries, EndMarker());
    OpenCarrier(Carrier("T", entries));
    const fs::path target = Target();
    // sub/ exists so that an accepted "sub/file.txt" would have somewhere to land. The listing
    // below shows it stays empty.
    fs::create_directories(target / "sub");
    auto result = ExtractAll(reader, target);
    EXPECT_EQ(result.names, std::vector<std::string>{"good.txt"});
    ASSERT_EQ(result.failures.size(), hostile.size());
    for (const auto& failure : result.failures)
        EXPECT_TRUE(failure.ends_with(": unsafe file name")) << failure;
    // The scratch directory holds only the carrier and the target; the target only good.txt and sub/.
    std::vector<std::string> top, inside;
    for (const auto& e : fs::directory_iterator(scratch.Path()))
        top.push_back(e.path().filename().string());
    for (const auto& e : fs::recursive_directory_iterator(target))
        inside.push_back(fs::relative(e.path(), target).string());
    std::sort(top.begin(), top.end());
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(top, (std::vector<std::string>{"carrier", "target"}));
    EXPECT_EQ(inside, (std::vector<std::string>{"good.txt", "sub"}));
    // The absolute-path entry must not have been created outside the scratch directory either.
    EXPECT_FALSE(fs::exists("/tmp/corvane-escape"));
}

TEST_F(ArchiveReaderTest, SymbolicLinkInTargetIsReplacedNotFollowed) {
    const fs::path target = Target();
    scratch.Write("outside.txt", ToBytes("keep me"));
    // Intro.pic in the target starts out as a link to a file outside it.
    fs::create_symlink(scratch.Path() / "outside.txt", target / "Intro.pic");
    Bytes entries = Entry("Intro.pic", "new picture");
    Append(entries, EndMarker());
    OpenCarrier(Carrier("T", entries));
    EXPECT_TRUE(ExtractAll(reader, target).failures.empty());
    // Extraction replaces the link itself, and the file it pointed at keeps its old contents.
    EXPECT_EQ(scratch.Read("outside.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(target / "Intro.pic"));
    EXPECT_EQ(scratch.Read("target/Intro.pic"), "new picture");
}

TEST_F(ArchiveReaderTest, UnwritableTargetFailsEachEntryWithTheSystemText) {
    Bytes entries = Entry("a.txt", "a");
    Append(entries, Entry("b.txt", "b"));
    OpenCarrier(Carrier("T", entries));
    // The target directory is never created and no end marker is appended. Each entry fails on its
    // own with the system's error text.
    auto result = ExtractAll(reader, scratch.Path() / "removed");
    EXPECT_EQ(result.failures, (std::vector<std::string>{"a.txt: No such file or directory",
                                                         "b.txt: No such file or directory"}));
}

TEST_F(ArchiveReaderTest, ProgramsBecomeExecutable) {
    // Both program entries, one starting with the ELF magic bytes and one a #! script, get the
    // owner execute bit. The text entry does not.
    Bytes entries = Entry("corvane98", "\x7f"
                                       "ELF rest of image");
    Append(entries, Entry("Scoutlamp.exe", "#!/bin/sh\n"));
    Append(entries, Entry("Tips.txt", "tip"));
    OpenCarrier(Carrier("T", entries));
    const fs::path target = Target();
    ExtractAll(reader, target);
    auto executable = [&](const char* name) {
        return (fs::status(target / name).permissions() & fs::perms::owner_exec) != fs::perms::none;
    };
    EXPECT_TRUE(executable("corvane98"));
    EXPECT_TRUE(executable("Scoutlamp.exe"));
    EXPECT_FALSE(executable("Tips.txt"));
}

TEST(EntryOutputTest, TrailingSeparatorMakesNoDifference) {
    // OutputPath joins directory and name with exactly one separator, whether or not the directory
    // already ends in one.
    EXPECT_EQ(archive::OutputPath("/opt/Corvane", "Intro.pic"), "/opt/Corvane/Intro.pic");
    EXPECT_EQ(archive::OutputPath("/opt/Corvane/", "Intro.pic"), "/opt/Corvane/Intro.pic");
}

TEST_F(ArchiveReaderTest, NamesAreWindows1252OnDiskAsUtf8) {
    // The entry name holds the single byte 0xE4, and the file on disk is found under the two bytes
    // 0xC3 0xA4.
    Bytes entries = Entry("K\xE4rte.txt", "map");
    OpenCarrier(Carrier("Gr\xFC\xDF"
                        "e",
                        entries));
    ExtractAll(reader, Target());
    EXPECT_EQ(scratch.Read("target/K\xC3\xA4rte.txt"), "map");
}

} // namespace
} // namespace corvane
