// Standard MIDI File reading and writing for the ".mds" conversion. Reading checks every length against
// the bytes present; running status, variable-length numbers of at most four bytes.
#include "midi_file.h"
#include "byte_reader.h"

#include <algorithm>

namespace corvane::audio {
namespace {

// Splits `v` into 7-bit groups with the lowest group first, then writes them in reverse. Every
// byte but the last carries the 0x80 continuation bit. Example: 200 gives 0x81 0x48. Five slots
// hold all 32 bits.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
    while ((v >>= 7) != 0)
        bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0)
        out.push_back(bytes[--n]);
}

// Writes the low `bytes` bytes of `v` most significant first, e.g. PutBig(out, 6, 4) gives 00 00
// 00 06.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A variable-length number of at most four bytes.
std::uint32_t VarLen(ByteReader& r) {
    // Shifts in seven bits per byte until one lacks the continuation bit, e.g. 0x81 0x48 gives 1
    // << 7 | 0x48 = 200. Four bytes hold at most 28 bits.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t b = r.U8("a track ends in the middle of an event");
        v = v << 7 | (b & 0x7F);
        if ((b & 0x80) == 0)
            return v;
    }
    r.Fail("a variable-length number longer than four bytes");
}

// Data bytes after a status byte of a channel message.
int DataBytes(std::uint8_t status) {
    // Program change (0xC) and channel pressure (0xD) carry one data byte; every other channel
    // message carries two.
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 1 : 2;
}

// A converted event at its absolute tick in the file. MidiToMds sorts these and then turns the
// ticks into deltas.
struct TimedEvent {
    std::uint64_t tick;
    MdsEvent event; // delta unused here
};

// Reads one track's events at their absolute ticks; returns the tick of its end.
std::uint64_t ReadTrack(std::span<const std::uint8_t> data, const std::string& name,
                        std::vector<TimedEvent>& out) {
    ByteReader r(data, name);
    // `tick` accumulates this track's deltas from 0. `running` holds the last channel status for
    // running status, and 0 means there is none.
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (r.Remaining() > 0) {
        tick += VarLen(r);
        std::uint8_t status = r.U8("a track ends in the middle of an event");
        // A meta event: type byte, variable-length size, then the body. The body is taken even for
        // dropped types so the read stays aligned.
        if (status == 0xFF) {
            const std::uint8_t type = r.U8("a track ends in the middle of an event");
            const auto body = r.Take(VarLen(r), "an event or chunk runs past the end of its data");
            // End of track returns at once, and any bytes after it are ignored.
            if (type == 0x2F)
                return tick;
            // A tempo meta event holds microseconds per quarter as three big-endian bytes. Other
            // sizes and other meta types are dropped.
            if (type == 0x51 && body.size() == 3)
                out.push_back({tick, TempoEvent(0, std::uint32_t{body[0]} << 16 |
                                                       std::uint32_t{body[1]} << 8 | body[2])});
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            const auto body = r.Take(VarLen(r), "an event or chunk runs past the end of its data");
            if (status == 0xF0) {
                // The 0xF0 byte is put back in front of the body, so the long event holds the
                // whole message. MdsToMidi relies on that leading byte.
                std::vector<std::uint8_t> message{0xF0};
                message.insert(message.end(), body.begin(), body.end());
                if (message.size() > 0xFFFFFF)
                    r.Fail("a system-exclusive message too long for a music block");
                out.push_back({tick, LongEvent(0, kEventLongMessage, std::move(message))});
            }
            // A system-exclusive event ends running status, so a following data byte without a
            // status fails. Meta events leave it unchanged.
            running = 0;
            continue;
        }
        if (status >= 0xF0)
            r.Fail("system message " + std::to_string(status) + " inside a track");
        std::uint8_t first;
        if (status & 0x80) {
            running = status;
            first = r.U8("a track ends in the middle of an event");
        } else {
            // Under running status the byte just read is already the first data byte.
            if (running == 0)
                r.Fail("a data byte without a status byte before it");
            first = status;
            status = running;
        }
        const std::uint8_t second =
            DataBytes(status) == 2 ? r.U8("a track ends in the middle of an event") : 0;
        // The 0x7F masks keep the data bytes seven bits wide. Delta 0 is a placeholder that
        // MidiToMds fills in after sorting.
        out.push_back({tick, ShortMessage(0, status, first & 0x7F, second & 0x7F)});
    }
    return tick; // a track without its end marker ends where its data ends
}

} // namespace

std::vector<std::uint8_t> MdsToMidi(const MdsPiece& piece) {
    std::vector<std::uint8_t> track;
    // `pending` adds up the deltas of events that write nothing, so their time moves to the next
    // written event or the end marker.
    std::uint32_t pending = 0;
    for (const MdsBlock& block : piece.blocks) {
        for (const MdsEvent& e : block.events) {
            pending += e.delta;
            // e.Type() includes the parameter flag bit, so masking it off lets short and tempo
            // events match types 0 and 1.
            const std::uint32_t type = e.Type() & 0x7F; // without the parameter flag
            if (!(e.event & kEventHasParameters) && type == kEventShortMessage) {
                const auto status = static_cast<std::uint8_t>(e.event);
                // Only channel statuses 0x80 to 0xEF are written. Every event is written with its
                // own status, so running status is never used.
                if (status < 0x80 || status >= 0xF0)
                    continue; // not a channel message; its time stays pending
                PutVarLen(track, pending);
                track.push_back(status);
                track.push_back(static_cast<std::uint8_t>(e.event >> 8 & 0x7F));
                if (DataBytes(status) == 2)
                    track.push_back(static_cast<std::uint8_t>(e.event >> 16 & 0x7F));
            } else if (!(e.event & kEventHasParameters) && type == kEventTempo) {
                PutVarLen(track, pending);
                track.insert(track.end(), {0xFF, 0x51, 0x03});
                // Tempo is written as FF 51 03 followed by the 24-bit value, most significant byte
                // first.
                PutBig(track, e.Data(), 3);
            } else if ((e.event & kEventHasParameters) && e.Type() == kEventLongMessage &&
                       !e.parameters.empty() && e.parameters[0] == 0xF0) {
                PutVarLen(track, pending);
                track.push_back(0xF0);
                PutVarLen(track, static_cast<std::uint32_t>(e.parameters.size() - 1));
                track.insert(track.end(), e.parameters.begin() + 1, e.parameters.end());
            } else {
                continue;
            }
            pending = 0;
        }
    }
    // The remaining time, such as that of a trailing no-op, goes on the end-of-track event, so the
    // track lasts as long as the piece.
    PutVarLen(track, pending);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    PutBig(out, 6, 4);
    PutBig(out, 0, 2); // format 0
    PutBig(out, 1, 2);
    // Clearing bit 15 keeps the division a ticks-per-quarter value.
    PutBig(out, piece.timeFormat & 0x7FFF, 2);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig(out, static_cast<std::uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

MdsPiece MidiToMds(std::span<const std::uint8_t> bytes, const std::string& name) {
    ByteReader r(bytes, name);
    // 14 bytes is the smallest possible header: four for "MThd", four for the length and six for
    // format, track count and division.
    if (r.Remaining() < 14 || bytes[0] != 'M' || bytes[1] != 'T' || bytes[2] != 'h' || bytes[3] != 'd')
        r.Fail("not a Standard MIDI File");
    r.Take(4, "an event or chunk runs past the end of its data");
    const std::uint32_t headerSize = r.Big(4, "truncated header");
    if (headerSize < 6 || headerSize > r.Remaining())
        r.Fail("truncated header");
    const std::uint32_t format = r.Big(2, "truncated header");
    const std::uint32_t tracks = r.Big(2, "truncated header");
    const std::uint32_t division = r.Big(2, "truncated header");
    // Header bytes beyond the six it reads are skipped.
    r.Take(headerSize - 6, "an event or chunk runs past the end of its data");
    if (format > 1)
        r.Fail("format " + std::to_string(format) + " files (independent tracks) cannot be converted");
    if (division == 0 || (division & 0x8000))
        r.Fail("time in frames per second cannot be converted; ticks per quarter note only");

    std::vector<TimedEvent> timed;
    std::uint64_t end = 0;
    std::uint32_t found = 0;
    // Stops after `tracks` "MTrk" chunks or when no full chunk header is left. Other chunk ids are
    // skipped and not counted.
    while (found < tracks && r.Remaining() >= 8) {
        const auto id = r.Take(4, "an event or chunk runs past the end of its data");
        const std::uint32_t size = r.Big(4, "truncated header");
        if (size > r.Remaining())
            r.Fail("truncated track " + std::to_string(found));
        const auto body = r.Take(size, "an event or chunk runs past the end of its data");
        if (std::equal(id.begin(), id.end(), "MTrk")) {
            // `end` keeps the latest end among all tracks.
            end = std::max(end, ReadTrack(body, name, timed));
            ++found;
        }
    }
    if (found == 0)
        r.Fail("no track");
    // A stable sort keeps each track's own order. At equal ticks, events of earlier tracks come
    // first because they were added first.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });

    std::vector<MdsEvent> events;
    events.reserve(timed.size() + 1);
    std::uint64_t last = 0;
    // Turns absolute ticks into deltas from the previous event. A gap above 32 bits fails instead
    // of being cut short.
    auto delta = [&](std::uint64_t tick) {
        const std::uint64_t d = tick - last;
        if (d > 0xFFFFFFFFu)
            r.Fail("a pause too long for a music file");
        last = tick;
        return static_cast<std::uint32_t>(d);
    };
    for (TimedEvent& t : timed) {
        t.event.delta = delta(t.tick);
        events.push_back(std::move(t.event));
    }
    if (end > last)
        events.push_back({delta(end), kEventNop << 24, {}});

    MdsPiece piece;
    piece.timeFormat = division;
    // Two-word events match the sizes PackBlocks measures. `largestBuffer` stays 0, and EncodeMds
    // computes it on writing.
    piece.flags = kFlagNoStreamId;
    piece.blocks = PackBlocks(events);
    return piece;
}

} // namespace corvane::audio
