// The ".mds" music file: a RIFF form "MIDS" whose "data" chunk holds blocks of MIDI stream events.
// The reader widens two-word events to three words as the player queues them; the writer makes either width.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::audio {

// A damaged or unreadable music file; nothing of it is kept.
class MdsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The event word: the type in the high byte, the data (a short message, a tempo, a parameter length) below.
inline constexpr std::uint32_t kEventShortMessage = 0x00;
inline constexpr std::uint32_t kEventTempo = 0x01;
inline constexpr std::uint32_t kEventNop = 0x02;
inline constexpr std::uint32_t kEventLongMessage = 0x80; // a system-exclusive message in the parameters
inline constexpr std::uint32_t kEventComment = 0x82;
inline constexpr std::uint32_t kEventHasParameters = 0x80000000u;
// "fmt " flag bit 0: events carry no stream identifier.
inline constexpr std::uint32_t kFlagNoStreamId = 1;

struct MdsEvent {
    std::uint32_t delta = 0; // ticks since the previous event of the block
    std::uint32_t event = 0;
    std::vector<std::uint8_t> parameters; // the block behind a long event, without its padding

    std::uint32_t Type() const { return event >> 24; }
    std::uint32_t Data() const { return event & 0xFFFFFFu; }
    bool operator==(const MdsEvent&) const = default;
};

MdsEvent ShortMessage(std::uint32_t delta, std::uint8_t status, std::uint8_t data1, std::uint8_t data2 = 0);
MdsEvent TempoEvent(std::uint32_t delta, std::uint32_t microsecondsPerQuarter);
MdsEvent LongEvent(std::uint32_t delta, std::uint32_t type, std::vector<std::uint8_t> parameters);

struct MdsBlock {
    std::uint32_t startTick = 0;
    std::vector<MdsEvent> events;
    bool operator==(const MdsBlock&) const = default;
};

struct MdsPiece {
    std::uint32_t timeFormat = 0; // ticks per quarter note
    std::uint32_t largestBuffer = 0;
    std::uint32_t flags = 0;
    std::vector<MdsBlock> blocks;
    bool operator==(const MdsPiece&) const = default;
};

// Parses a whole file; throws MdsError naming `name` and what is wrong.
MdsPiece ParseMds(std::span<const std::uint8_t> bytes, const std::string& name);
MdsPiece LoadMdsFile(const std::string& path);

// The block's events as the player queues them: three words each (delta, stream 0, event), parameters
// padded to a multiple of four bytes.
std::vector<std::uint32_t> WidenedBuffer(const MdsBlock& block);

// Writes the piece with its flags (bit 0 set: two-word events); the largest buffer is computed.
std::vector<std::uint8_t> EncodeMds(const MdsPiece& piece);
void WriteMdsFile(const std::string& path, const MdsPiece& piece);

// Ticks from the start of the piece to the end of its last block.
std::uint64_t PieceTicks(const MdsPiece& piece);

// Cuts a piece's events into blocks of at most `maxBlockBytes` as stored with two-word events, each
// block's start tick the sum of the deltas before it.
inline constexpr std::size_t kBlockBytes = 4096;
std::vector<MdsBlock> PackBlocks(const std::vector<MdsEvent>& events,
                                 std::size_t maxBlockBytes = kBlockBytes);

} // namespace corvane::audio
