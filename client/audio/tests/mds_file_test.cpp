// The ".mds" reader: the generated pieces as the player sees them, and a table of damaged files that must
// each end in a clear error.
#include "audio/mds_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace corvane::audio {
namespace {

// Lays the words out least significant byte first, as the file stores them.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> out;
    for (const std::uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return out;
}

// Packs the four characters so that Bytes writes them back in their original order.
constexpr std::uint32_t Id(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// A file of one block holding `events` (two words each when flags bit 0 is set).
std::vector<std::uint8_t> File(std::uint32_t flags, std::vector<std::uint32_t> blockWords,
                               std::uint32_t blockBytes = 0xFFFFFFFF, std::uint32_t form = Id("MIDS")) {
    // The all-ones default means the block's real size. Any other value declares a size that need
    // not match the words given.
    const std::uint32_t size =
        blockBytes == 0xFFFFFFFF ? static_cast<std::uint32_t>(blockWords.size() * 4) : blockBytes;
    // The "data" chunk holds a block count of 1, a start tick of 0 and the block size, followed by
    // the words.
    std::vector<std::uint8_t> data = Bytes({1, 0, size});
    for (const std::uint32_t w : blockWords) {
        const auto b = Bytes({w});
        data.insert(data.end(), b.begin(), b.end());
    }
    // The RIFF size is 4 for the form type, 20 for the "fmt " chunk and 8 for the "data" header,
    // plus the data. The fmt body gives 96 ticks per quarter and a largest buffer of 64.
    auto out = Bytes({Id("RIFF"), static_cast<std::uint32_t>(4 + 20 + 8 + data.size()), form, Id("fmt "), 12,
                      96, 64, flags, Id("data"), static_cast<std::uint32_t>(data.size())});
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(MdsFile, TwoWordEventsAreWidenedAndParameterBlocksCopied) {
    // A note on, then a long event of 5 bytes (padded to 8), then a tempo change.
    const auto bytes = File(kFlagNoStreamId,
                            {0, 0x00403C90, 10, 0x80000005, 0x04030201, 0xEE000005, 20, 0x01000000 | 500000});
    const MdsPiece piece = ParseMds(bytes, "t.mds");
    EXPECT_EQ(piece.timeFormat, 96u);
    ASSERT_EQ(piece.blocks.size(), 1u);
    const auto& e = piece.blocks[0].events;
    ASSERT_EQ(e.size(), 3u);
    // The two parameter words hold bytes 01 02 03 04 05 00 00 EE. Only the five declared bytes are
    // kept, and the widened buffer shows the EE padding rewritten as zeros.
    EXPECT_EQ(e[1].parameters, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(e[2].Type(), kEventTempo);
    EXPECT_EQ(e[2].Data(), 500000u);
    EXPECT_EQ(WidenedBuffer(piece.blocks[0]),
              (std::vector<std::uint32_t>{0, 0, 0x00403C90, 10, 0, 0x80000005, 0x04030201, 0x00000005, 20, 0,
                                          0x01000000 | 500000}));
    // The deltas are 0, 10 and 20.
    EXPECT_EQ(PieceTicks(piece), 30u);
    // An empty block is a block (found by fuzzing: its widened buffer is empty).
    const MdsPiece empty = ParseMds(File(kFlagNoStreamId, {}), "e.mds");
    ASSERT_EQ(empty.blocks.size(), 1u);
    EXPECT_TRUE(WidenedBuffer(empty.blocks[0]).empty());
    // Three-word files read the same events.
    EXPECT_EQ(ParseMds(File(0, {0, 0, 0x00403C90}), "t.mds").blocks[0].events[0].event, 0x00403C90u);
}

TEST(MdsFile, DamagedFilesFailWithClearText) {
    // This file is 60 bytes: a 12-byte RIFF header, a 20-byte "fmt " chunk, an 8-byte "data"
    // header and 20 bytes of data. Its RIFF size is 52.
    const auto good = File(kFlagNoStreamId, {0, 0x00403C90});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // `cut` keeps the first `n` bytes. `riffClaims` overwrites only the RIFF size.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    auto riffClaims = [&](std::uint32_t size) {
        auto b = good;
        std::memcpy(b.data() + 4, &size, 4);
        return b;
    };
    const Case cases[] = {
        {"empty", {}, "truncated RIFF header"},
        {"truncated form", cut(good.size() - 3), "truncated RIFF form"},
        {"truncated chunk",
         [&] {
             // The file is cut to 56 bytes and claims a RIFF size of 48, so the form is whole. The
             // "data" chunk still declares 20 bytes where only 16 remain.
             auto b = cut(good.size() - 4);
             auto s = riffClaims(std::uint32_t(b.size() - 8));
             s.resize(b.size());
             return s;
         }(),
         "truncated \"data\" chunk"},
        {"wrong RIFF type", File(kFlagNoStreamId, {0, 0x00403C90}, 0xFFFFFFFF, Id("WAVE")), "not \"MIDS\""},
        {"not RIFF",
         [&] {
             auto b = good;
             b[0] = 'X';
             return b;
         }(),
         "not a RIFF file"},
        {"block size not a multiple of 4", File(kFlagNoStreamId, {0, 0x00403C90, 0}, 10),
         "not a multiple of 4"},
        {"block past the chunk", File(kFlagNoStreamId, {0, 0x00403C90}, 16),
         "runs past the end of the \"data\""},
        {"parameter block past the end", File(kFlagNoStreamId, {0, 0x80000009, 1, 2}),
         "parameter block of 9 bytes"},
        {"event cut off", File(0, {0, 0}), "cut off"},
        {"block count too large",
         [&] {
             auto b = good;
             // The "data" body begins at byte 40, so byte 43 is the top byte of the block count.
             // It becomes 0x7F000001, far more than 16 bytes can hold.
             b[43] = 0x7F;
             return b;
         }(),
         "blocks cannot fit"},
    };
    for (const Case& c : cases) {
        try {
            ParseMds(c.bytes, "Damaged.mds");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const MdsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // Every message must begin with the name passed to ParseMds and a colon.
            EXPECT_EQ(std::string(e.what()).rfind("Damaged.mds: ", 0), 0u) << c.what;
        }
    }
}

TEST(MdsFile, GeneratedPiecesAreTwoWordFilesWithParametersTempoAndDrums) {
    struct Piece {
        const char* file;
        double minSeconds, maxSeconds;
    };
    for (const Piece& p : {Piece{"Bastille.mds", 150, 400}, Piece{"Gunshots.mds", 150, 400},
                           Piece{"Credits.mds", 60, 130}, Piece{"Victory.mds", 20, 40}}) {
        const MdsPiece piece = LoadMdsFile(std::string(CORVANE_GAME_DIR) + "/" + p.file);
        EXPECT_EQ(piece.flags & kFlagNoStreamId, kFlagNoStreamId) << p.file;
        EXPECT_GT(piece.blocks.size(), 1u) << p.file;
        bool parameters = false, drums = false;
        // Tempo starts at 500000 microseconds per quarter. Each delta is timed with the tempo in
        // force before its own event.
        double seconds = 0, tempo = 500000;
        for (const MdsBlock& b : piece.blocks)
            for (const MdsEvent& e : b.events) {
                seconds += e.delta * tempo / piece.timeFormat / 1e6;
                parameters |= (e.event & kEventHasParameters) != 0;
                if (e.Type() == kEventTempo && !(e.event & kEventHasParameters))
                    tempo = e.Data();
                // Status 0x99 is a note on, on channel index 9.
                drums |= e.Type() == kEventShortMessage && (e.event & 0xFF) == 0x99;
            }
        EXPECT_TRUE(parameters) << p.file;
        EXPECT_TRUE(drums) << p.file;
        EXPECT_GE(seconds, p.minSeconds) << p.file;
        EXPECT_LE(seconds, p.maxSeconds) << p.file;
        // Writing what was read gives the same bytes.
        EXPECT_EQ(ParseMds(EncodeMds(piece), p.file), piece) << p.file;
    }
}

} // namespace
} // namespace corvane::audio
