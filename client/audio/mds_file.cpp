// Reading and writing ".mds" files. Every count and size in the file is checked against the bytes that are
// really there before it is used, so a damaged file ends in MdsError and never in a wild read.
#include "mds_file.h"
#include "byte_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace corvane::audio {
namespace {

// Bigger than any piece we ship by far; a larger file is not music.
constexpr std::size_t kMaxFileSize = 16u << 20;

// Rounds up to the next multiple of four by adding three and clearing the low two bits, e.g. 5
// gives 8, 8 stays 8 and 0 stays 0.
std::size_t RoundUp4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Reads a block's bytes as a run of events until none are left. `withStreamId` picks three-word
// events (delta, stream, event) over two-word ones. `block` and `name` only go into the error
// text.
std::vector<MdsEvent> ParseEvents(std::span<const std::uint8_t> data, bool withStreamId, std::size_t block,
                                  const std::string& name) {
    ByteReader r(data, name);
    const std::string where = "block " + std::to_string(block) + ": ";
    std::vector<MdsEvent> events;
    while (r.Remaining() > 0) {
        MdsEvent e;
        // Checks the whole fixed part of the event at once, so the error names the block instead
        // of a generic truncation.
        if (r.Remaining() < (withStreamId ? 12u : 8u))
            r.Fail(where + "an event is cut off by the end of its block");
        e.delta = r.U32("truncated event");
        if (withStreamId)
            (void)r.U32("truncated event"); // the stream identifier: always stream 0 when played
        e.event = r.U32("truncated event");
        // The high bit of the event word marks a parameter block whose byte length is the low 24
        // bits. The block is stored padded to four bytes.
        if (e.event & kEventHasParameters) {
            const std::size_t length = e.Data();
            // Example: a length of 5 needs 8 bytes here. The length is at most 0xFFFFFF, so
            // rounding it cannot overflow.
            if (RoundUp4(length) > r.Remaining())
                r.Fail(where + "a parameter block of " + std::to_string(length) +
                       " bytes runs past the end of its block");
            const auto params = r.Take(RoundUp4(length), "truncated parameters");
            // Keeps only the declared length. The padding is dropped, and EncodeEvents writes
            // zeros in its place.
            e.parameters.assign(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(length));
        }
        events.push_back(std::move(e));
    }
    return events;
}

// Appends `v` least significant byte first, e.g. 0x00403C90 becomes 90 3C 40 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters with no terminator, so `id` must be a four-letter chunk name.
void PutId(std::vector<std::uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

// Inverse of ParseEvents. A written stream identifier is always 0. The output length is always a
// multiple of four.
std::vector<std::uint8_t> EncodeEvents(const MdsBlock& block, bool withStreamId) {
    std::vector<std::uint8_t> out;
    for (const MdsEvent& e : block.events) {
        PutU32(out, e.delta);
        if (withStreamId)
            PutU32(out, 0);
        PutU32(out, e.event);
        if (e.event & kEventHasParameters) {
            // The length in the event word and the stored parameters must agree, or the written
            // block could not be read back.
            if (e.parameters.size() != e.Data())
                throw MdsError("a long event's length does not match its parameters");
            out.insert(out.end(), e.parameters.begin(), e.parameters.end());
            // Everything before the parameters is whole words, so rounding the whole buffer up
            // pads just the parameters with zeros.
            out.resize(RoundUp4(out.size()), 0);
        }
    }
    return out;
}

} // namespace

// Packs type 0 in the high byte, then data2, data1 and status. Example: status 0x90, data1 0x3C,
// data2 0x40 gives 0x00403C90.
MdsEvent ShortMessage(std::uint32_t delta, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return {delta,
            kEventShortMessage << 24 | std::uint32_t{data2} << 16 | std::uint32_t{data1} << 8 | status,
            {}};
}

MdsEvent TempoEvent(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
    // The tempo keeps only its low 24 bits. For example, 500000 (0x07A120) fits unchanged.
    return {delta, kEventTempo << 24 | (microsecondsPerQuarter & 0xFFFFFFu), {}};
}

// `type` lands in the high byte next to the parameter flag. With kEventLongMessage (0x80) that
// byte is 0x80 either way.
MdsEvent LongEvent(std::uint32_t delta, std::uint32_t type, std::vector<std::uint8_t> parameters) {
    // The length field has 24 bits. ReadTrack refuses longer system-exclusive messages before they
    // reach here.
    const auto length = static_cast<std::uint32_t>(parameters.size()) & 0xFFFFFFu;
    return {delta, (type << 24) | kEventHasParameters | length, std::move(parameters)};
}

MdsPiece ParseMds(std::span<const std::uint8_t> bytes, const std::string& name) {
    ByteReader r(bytes, name);
    // The RIFF header is 12 bytes: "RIFF", a size, then the form type. The size counts the form
    // type but not the first eight bytes.
    if (r.Id("truncated RIFF header") != "RIFF")
        r.Fail("not a RIFF file");
    const std::uint32_t riffSize = r.U32("truncated RIFF header");
    if (r.Id("truncated RIFF header") != "MIDS")
        r.Fail("not a MIDI stream file (the RIFF form is not \"MIDS\")");
    // Testing `riffSize < 4` first keeps `riffSize - 4` from wrapping. Bytes after the form are
    // ignored.
    if (riffSize < 4 || riffSize - 4 > r.Remaining())
        r.Fail("truncated RIFF form (" + std::to_string(riffSize) + " bytes declared, " +
               std::to_string(r.Remaining() + 4) + " present)");
    ByteReader form(bytes.subspan(12, riffSize - 4), name);

    bool haveFormat = false, haveData = false;
    MdsPiece piece;
    std::span<const std::uint8_t> data;
    // Needs at least a full eight-byte chunk header to go on. It stops once both wanted chunks are
    // found, and other chunk ids are skipped.
    while (form.Remaining() >= 8 && !(haveFormat && haveData)) {
        const std::string id = form.Id("truncated chunk header");
        const std::uint32_t size = form.U32("truncated chunk header");
        if (size > form.Remaining())
            form.Fail("truncated \"" + id + "\" chunk (" + std::to_string(size) + " bytes declared, " +
                      std::to_string(form.Remaining()) + " present)");
        const auto body = form.Take(size, "truncated chunk");
        // RIFF pads odd-sized chunks to an even length. A missing pad byte at the very end is
        // tolerated.
        if (size % 2 == 1 && form.Remaining() > 0)
            form.Take(1, "truncated chunk padding");
        if (id == "fmt ") {
            // The "fmt " chunk may be longer than 12 bytes; the extra bytes are ignored.
            if (size < 12)
                form.Fail("the \"fmt \" chunk is shorter than 12 bytes");
            ByteReader f(body, name);
            piece.timeFormat = f.U32("truncated fmt ");
            piece.largestBuffer = f.U32("truncated fmt ");
            piece.flags = f.U32("truncated fmt ");
            haveFormat = true;
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
    }
    if (!haveFormat)
        r.Fail("no \"fmt \" chunk");
    if (!haveData)
        r.Fail("no \"data\" chunk");
    // Accepts 1 to 0x7FFF, the same range MidiToMds accepts as a division.
    if (piece.timeFormat == 0 || piece.timeFormat > 0x7FFF)
        r.Fail("time format " + std::to_string(piece.timeFormat) + " is not a tick count per quarter note");

    ByteReader d(data, name);
    const std::uint32_t count = d.U32("truncated block count");
    // Every block has at least an eight-byte header. An impossible count is refused here, before
    // `reserve` can ask for a huge buffer. Example: 16 bytes left allow at most 2 blocks.
    if (count > d.Remaining() / 8)
        d.Fail(std::to_string(count) + " blocks cannot fit in a \"data\" chunk of " +
               std::to_string(data.size()) + " bytes");
    const bool withStreamId = (piece.flags & kFlagNoStreamId) == 0;
    piece.blocks.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        MdsBlock block;
        block.startTick = d.U32("truncated block header");
        const std::uint32_t size = d.U32("truncated block header");
        // Events are whole 32-bit words, so a block size that is not a multiple of four cannot
        // hold them.
        if (size % 4 != 0)
            d.Fail("block " + std::to_string(i) + " has " + std::to_string(size) +
                   " bytes, not a multiple of 4");
        if (size > d.Remaining())
            d.Fail("block " + std::to_string(i) + " runs past the end of the \"data\" chunk");
        // Each block is parsed from its own slice, so an event cannot run on into the next block.
        block.events = ParseEvents(d.Take(size, "truncated block"), withStreamId, i, name);
        piece.blocks.push_back(std::move(block));
    }
    return piece;
}

MdsPiece LoadMdsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw MdsError(path + ": cannot be opened");
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    // `tellg` returns -1 on failure. That is clamped to 0, leaving an empty buffer that ParseMds
    // rejects as a truncated RIFF header.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    // Checked before `resize`, so a huge file is refused without allocating for it.
    if (size > kMaxFileSize)
        throw MdsError(path + ": too large for a music file");
    in.seekg(0);
    bytes.resize(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in)
        throw MdsError(path + ": cannot be read");
    return ParseMds(bytes, path);
}

// Always uses the three-word layout, whatever the piece's flags say. This is the form the output
// queues.
std::vector<std::uint32_t> WidenedBuffer(const MdsBlock& block) {
    const std::vector<std::uint8_t> bytes = EncodeEvents(block, true);
    // EncodeEvents always returns a multiple of four bytes, so the division is exact.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    if (!words.empty()) // an empty block is allowed, and memcpy wants real pointers
        std::memcpy(words.data(), bytes.data(), words.size() * 4); // little-endian, as the player reads it
    return words;
}

std::vector<std::uint8_t> EncodeMds(const MdsPiece& piece) {
    // The file keeps the width the piece's flags ask for, and `largestBuffer` is computed from the
    // block sizes in that width. The piece's own `largestBuffer` is not used.
    const bool withStreamId = (piece.flags & kFlagNoStreamId) == 0;
    std::vector<std::uint8_t> data;
    PutU32(data, static_cast<std::uint32_t>(piece.blocks.size()));
    std::uint32_t largest = 0;
    for (const MdsBlock& block : piece.blocks) {
        const std::vector<std::uint8_t> events = EncodeEvents(block, withStreamId);
        PutU32(data, block.startTick);
        PutU32(data, static_cast<std::uint32_t>(events.size()));
        data.insert(data.end(), events.begin(), events.end());
        largest = std::max(largest, static_cast<std::uint32_t>(events.size()));
    }
    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    // The RIFF size is 4 for "MIDS", 8 + 12 for the "fmt " chunk and 8 for the "data" header, plus
    // the data itself.
    PutU32(out, static_cast<std::uint32_t>(4 + 8 + 12 + 8 + data.size()));
    PutId(out, "MIDS");
    PutId(out, "fmt ");
    PutU32(out, 12);
    PutU32(out, piece.timeFormat);
    PutU32(out, largest);
    PutU32(out, piece.flags);
    PutId(out, "data");
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void WriteMdsFile(const std::string& path, const MdsPiece& piece) {
    // Encoding comes before opening, so an event whose parameters do not match its length throws
    // before the file is truncated.
    const std::vector<std::uint8_t> bytes = EncodeMds(piece);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed, so the write does nothing and this reports it.
    if (!out)
        throw MdsError(path + ": cannot be written");
}

std::uint64_t PieceTicks(const MdsPiece& piece) {
    // The blocks play back to back: each event's delta counts from the one before, across blocks.
    std::uint64_t ticks = 0;
    // `startTick` is not read. The 64-bit sum keeps many 32-bit deltas from wrapping.
    for (const MdsBlock& block : piece.blocks)
        for (const MdsEvent& e : block.events)
            ticks += e.delta;
    return ticks;
}

// Starts a new block when the next event would push the current one past `maxBlockBytes`. Each
// event counts 8 bytes plus its padded parameters, the two-word layout.
std::vector<MdsBlock> PackBlocks(const std::vector<MdsEvent>& events, std::size_t maxBlockBytes) {
    std::vector<MdsBlock> blocks;
    std::size_t bytes = 0;
    std::uint32_t tick = 0;
    for (const MdsEvent& e : events) {
        const std::size_t size = 8 + RoundUp4(e.parameters.size());
        // The `!blocks.back().events.empty()` test puts an event larger than the limit in a block
        // of its own instead of opening an empty block. Example: with a limit of 16 and three
        // 8-byte events, the third starts block 1 because 16 + 8 > 16.
        if (blocks.empty() || (bytes + size > maxBlockBytes && !blocks.back().events.empty())) {
            blocks.push_back({tick, {}});
            bytes = 0;
        }
        blocks.back().events.push_back(e);
        bytes += size;
        // Advanced after the event is placed, so a new block's start tick is the sum of all deltas
        // before its first event.
        tick += e.delta;
    }
    return blocks;
}

} // namespace corvane::audio
