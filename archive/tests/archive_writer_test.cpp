// The archive writer: layout, installed size, appending to a program, refused titles and names.
#include "archive/archive_error.h"
#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "archive_test_support.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace corvane::test;
namespace fs = std::filesystem;

// Checks the writer's output against the layout the reader expects. That layout is the title and
// its NUL, then for each entry two four-byte sizes, a two-byte name length, the name and a zlib
// stream, then a four-byte zero end marker and a twelve-byte trailer. BuildArchive returns bytes
// in memory. WriteArchive writes a file and returns the title offset and installed size, and
// ArchiveReader reads the file back. Further cases append to an existing program and refuse titles
// and names the format cannot hold.
TEST(ArchiveWriterTest, LayoutMatchesTheFormat) {
    const auto bytes = BuildArchive("Corvane v1.81", {{"a.txt", ToBytes("hello")}}, 1000);
    // Title with NUL, then the entry: sizes, name length, name, a default-level zlib stream.
    ASSERT_GT(bytes.size(), 14u + 10 + 5 + 4 + 12);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 14), std::string("Corvane v1.81\0", 14));
    const std::size_t e = 14;
    // Only the low two bytes of the compressed size are combined, which is enough for a stream
    // this short.
    const std::uint32_t packed = bytes[e] | bytes[e + 1] << 8;
    EXPECT_EQ(bytes[e + 4], 5);     // uncompressed size
    EXPECT_EQ(bytes[e + 8], 5);     // name length
    // Offset 15 follows the ten header bytes and the five-byte name. 0x78 0x9C opens a zlib stream
    // at the default level.
    EXPECT_EQ(bytes[e + 15], 0x78); // zlib header, default level
    EXPECT_EQ(bytes[e + 16], 0x9C);
    const std::size_t end = e + 15 + packed; // end marker
    EXPECT_EQ(Bytes(bytes.begin() + end, bytes.begin() + end + 4), Bytes(4, 0));
    EXPECT_EQ(bytes.size(), end + 4 + 12);
    EXPECT_EQ(std::string(bytes.end() - 12, bytes.end() - 8), "CVrn");
    EXPECT_EQ(bytes[bytes.size() - 8] | bytes[bytes.size() - 7] << 8, 1000);
}

TEST(ArchiveWriterTest, InstalledSizeRoundsEachEntryToWholeBlocks) {
    ScratchDir scratch;
    std::vector<ArchiveFile> files = {
        {"empty", {}}, {"one", Bytes(1, 1)}, {"block", Bytes(4096, 2)}, {"more", Bytes(4097, 3)}};
    const auto summary = WriteArchive(scratch.Path() / "a.cva", "T", files);
    EXPECT_EQ(summary.titleOffset, 0u);
    // Each entry rounds up to whole 4096-byte blocks: 0 stays 0, 1 and 4096 take one block each,
    // and 4097 takes two, for 16384 in all.
    EXPECT_EQ(summary.installedSize, 0u + 4096 + 4096 + 8192);
    ArchiveReader reader;
    reader.Open(scratch.Path() / "a.cva");
    EXPECT_EQ(reader.ReadTrailer(), summary.installedSize);
    EXPECT_EQ(reader.ReadTitle(), "T");
    for (const auto& file : files) {
        auto entry = reader.NextEntry();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, file.name);
        EXPECT_EQ(reader.ReadEntryData(), file.data);
    }
    EXPECT_FALSE(reader.NextEntry());
}

TEST(ArchiveWriterTest, AppendsToAProgramAndReplacesItsOldArchive) {
    ScratchDir scratch;
    const std::string program = "#!/bin/sh\necho setup\n";
    const auto out = scratch.Write("setup", ToBytes(program));
    fs::permissions(out, fs::perms::owner_all);
    WriteArchive(out, "first", {{"a.txt", ToBytes("aaaa")}, {"b.txt", ToBytes("b")}});
    const auto summary = WriteArchive(out, "second", {{"c.txt", ToBytes("cc")}});
    // The second write keeps the program bytes and drops the first archive, so the title sits
    // right after the program.
    EXPECT_EQ(summary.titleOffset, program.size());
    EXPECT_EQ(scratch.Read("setup").substr(0, program.size()), program);
    // The program's execute permission survives the rewrite.
    EXPECT_NE((fs::status(out).permissions() & fs::perms::owner_exec), fs::perms::none);
    ArchiveReader reader;
    reader.Open(out);
    reader.ReadTrailer();
    EXPECT_EQ(reader.ReadTitle(), "second");
    EXPECT_EQ(reader.NextEntry()->name, "c.txt");
    EXPECT_EQ(reader.ReadEntryData(), ToBytes("cc"));
    EXPECT_FALSE(reader.NextEntry());
}

TEST(ArchiveWriterTest, RefusesWhatTheFormatCannotHold) {
    ScratchDir scratch;
    const auto out = scratch.Write("keep", ToBytes("old contents"));
    // A 64-character title is refused, while 63 characters are accepted below.
    EXPECT_THROW(WriteArchive(out, std::string(64, 't'), {}), ArchiveWriteError);
    for (const std::string name : {"", "../x", "a/b", "C:x", ".."})
        EXPECT_THROW(WriteArchive(out, "T", {{name, ToBytes("x")}}), ArchiveWriteError) << name;
    // None of the refused writes changed the existing file.
    EXPECT_EQ(scratch.Read("keep"), "old contents");
    EXPECT_NO_THROW(WriteArchive(out, std::string(63, 't'), {}));
}

} // namespace
} // namespace corvane
