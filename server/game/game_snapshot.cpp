// The snapshot's layout, little-endian: "CVSN", version (u16, 2; 1 is read too), the settings as
// EncodeOptions writes them, the battlefield's description and full path, lastObjectId, the winner, the ten
// seats' memories, then the game stream (its objects in the server's list order, which reading the stream
// reverses).
#include "server/game/game_snapshot.h"

#include "base/errors.h"
#include "game/formats/game_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvane {
namespace {

// Writes and reads the server snapshot. WriteSnapshot emits the magic and version, the
// length-prefixed texts, the last id, the winner, every seat's memory and finally the game stream
// with its byte count, and ReadSnapshot reads the same fields in the same order, checking each
// count, flag and bound as it goes. Options and seats are filled as they are read, while the
// description, map path, last id and winner are set only after the stream has been read and
// checked. A read past the end surfaces as FormatError, so callers see one error type for damage.
constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'V', 'S', 'N'};
// Version 2 keeps the research that ended beyond the game's limit too; version 1 kept deliveries only.
constexpr std::uint16_t kVersion = 2;
// Bounds that no game reaches, so damaged counts cannot make us allocate without end.
constexpr std::uint32_t kMaxText = 4096;
constexpr std::uint32_t kMaxEntries = 65535;
// 16u << 20 is 16,777,216 bytes.
constexpr std::uint32_t kMaxStream = 16u << 20;

// A u32 byte count followed by the raw bytes, with no terminator; GetText reads it back.
void PutText(ByteSink& out, std::string_view text) {
    out.WriteU32(static_cast<std::uint32_t>(text.size()));
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The size is checked against most before any bytes are read, so a damaged count fails before
// allocating; for the description and map path most is the field size minus one.
std::string GetText(ByteSource& in, std::uint32_t most) {
    const std::uint32_t size = in.ReadU32();
    if (size > most)
        throw FormatError("Snapshot: text too long");
    const auto bytes = in.ReadBytes(size);
    return std::string(bytes.begin(), bytes.end());
}

// Counts are stored as u16 and widened to u32 only for the loops.
std::uint32_t GetCount(ByteSource& in, std::uint32_t most) {
    const std::uint16_t count = in.ReadU16();
    if (count > most)
        throw FormatError("Snapshot: count out of range");
    return count;
}

// The field order here (ended flag, id pairs, optional undo, advances, research) must match
// GetSeat exactly, as nothing in the stream marks where a seat ends.
void PutSeat(ByteSink& out, const SeatMemory& seat) {
    out.WriteU8(seat.endedTurn ? 1 : 0);
    out.WriteU16(static_cast<std::uint16_t>(seat.ids.size()));
    for (const auto& [client, server] : seat.ids) {
        out.WriteU16(client);
        out.WriteU16(server);
    }
    out.WriteU8(seat.undo ? 1 : 0);
    if (seat.undo) {
        out.WriteU16(seat.undo->unitId);
        out.WriteU8(seat.undo->x);
        out.WriteU8(seat.undo->y);
        out.WriteU8(seat.undo->moves);
        out.WriteU16(seat.undo->carrier);
    }
    out.WriteU16(static_cast<std::uint16_t>(seat.advances.size()));
    for (const Advance& a : seat.advances) {
        out.WriteU16(a.unitId);
        out.WriteU8(a.x);
        out.WriteU8(a.y);
    }
    out.WriteU16(static_cast<std::uint16_t>(seat.research.size()));
    for (const ResearchMemory& r : seat.research) {
        out.WriteU16(r.cityId);
        out.WriteU8(r.delivered ? 1 : 0);
        out.WriteU8(r.type);
        out.WriteU8(static_cast<std::uint8_t>(r.firstCategory));
        out.WriteU16(r.firstId);
        out.WriteU8(static_cast<std::uint8_t>(r.secondCategory));
        // The signed id is stored as its 32-bit pattern; GetSeat casts it back to int32, so -1
        // round-trips.
        out.WriteU32(static_cast<std::uint32_t>(r.secondId));
    }
}

// Only 0 and 1 are accepted, so a shifted read that lands on another byte fails here.
bool Flag(ByteSource& in) {
    const std::uint8_t v = in.ReadU8();
    if (v > 1)
        throw FormatError("Snapshot: damaged flag");
    return v == 1;
}

// Entries are appended, so the seat must start empty, as the seats of a freshly made game do.
void GetSeat(ByteSource& in, SeatMemory& seat, std::uint16_t version) {
    seat.endedTurn = Flag(in);
    for (std::uint32_t n = GetCount(in, kMaxEntries); n > 0; --n) {
        const std::uint16_t client = in.ReadU16();
        const std::uint16_t server = in.ReadU16();
        // An id of 0 on either side, or a client id seen twice (emplace reports no insertion),
        // marks the translation as damaged.
        if (client == 0 || server == 0 || !seat.ids.emplace(client, server).second)
            throw FormatError("Snapshot: damaged id translation");
    }
    if (Flag(in)) {
        UndoMemory undo;
        undo.unitId = in.ReadU16();
        undo.x = in.ReadU8();
        undo.y = in.ReadU8();
        undo.moves = in.ReadU8();
        undo.carrier = in.ReadU16();
        seat.undo = undo;
    }
    for (std::uint32_t n = GetCount(in, kMaxEntries); n > 0; --n) {
        Advance a;
        a.unitId = in.ReadU16();
        a.x = in.ReadU8();
        a.y = in.ReadU8();
        seat.advances.push_back(a);
    }
    for (std::uint32_t n = GetCount(in, kMaxEntries); n > 0; --n) {
        ResearchMemory r;
        r.cityId = in.ReadU16();
        // Version 1 had no delivered byte and kept deliveries only, so its entries read as
        // delivered without consuming a byte; version 2 reads the flag.
        r.delivered = version < 2 || Flag(in);
        r.type = in.ReadU8();
        r.firstCategory = static_cast<std::int8_t>(in.ReadU8());
        r.firstId = in.ReadU16();
        r.secondCategory = static_cast<std::int8_t>(in.ReadU8());
        r.secondId = static_cast<std::int32_t>(in.ReadU32());
        seat.research.push_back(r);
    }
}

} // namespace

// Requires at most kPlayerSlots players, a non-zero width and height, and every object inside the
// map, owned by a player slot and with a non-zero id.
void CheckObjectsInside(const CCorvane95Doc& doc) {
    if (doc.playerCount > kPlayerSlots || doc.width == 0 || doc.height == 0)
        throw FormatError("Corrupt GAME: players or battlefield out of range");
    for (const auto& o : doc.objects)
        if (o.x >= doc.width || o.y >= doc.height || o.owner >= kPlayerSlots || o.id == 0)
            throw FormatError("Corrupt GAME: an object off the battlefield or of no player");
}

std::vector<std::uint8_t> WriteSnapshot(ServerGameState& state) {
    MemorySink out;
    out.Write(kMagic);
    out.WriteU16(kVersion);
    PutText(out, EncodeOptions(state.options));
    PutText(out, state.doc.Description());
    PutText(out, state.doc.MapPath());
    out.WriteU16(state.doc.lastObjectId);
    // A winner of -1 is written as the byte 0xFF and read back as int8 -1.
    out.WriteU8(static_cast<std::uint8_t>(state.winner));
    for (const SeatMemory& seat : state.seats)
        PutSeat(out, seat);
    MemorySink stream;
    SerializeGame(state.doc, stream);
    out.WriteU32(static_cast<std::uint32_t>(stream.Bytes().size()));
    out.Write(stream.Bytes());
    return std::move(out.Bytes());
}

void ReadSnapshot(ServerGameState& state, std::span<const std::uint8_t> bytes) {
    MemorySource in(bytes);
    try {
        std::array<std::uint8_t, 4> magic{};
        in.Read(magic);
        if (magic != kMagic)
            throw FormatError("Not a Corvane server game");
        const std::uint16_t version = in.ReadU16();
        if (version < 1 || version > kVersion)
            throw FormatError("Wrong server game version");
        state.options = DecodeOptions(GetText(in, kMaxText));
        const std::string description = GetText(in, CCorvane95Map::kDescriptionSize - 1);
        const std::string mapPath = GetText(in, CCorvane95Map::kMapPathSize - 1);
        const std::uint16_t lastObjectId = in.ReadU16();
        const auto winner = static_cast<std::int8_t>(in.ReadU8());
        for (SeatMemory& seat : state.seats)
            GetSeat(in, seat, version);
        const std::uint32_t streamSize = in.ReadU32();
        // The stream must fill exactly the bytes left, so trailing data after it also counts as
        // damage.
        if (streamSize > kMaxStream || streamSize != in.Remaining())
            throw FormatError("Snapshot: damaged game stream size");
        const auto stream = in.ReadBytes(streamSize);
        MemorySource game(stream);
        SerializeGame(state.doc, game);
        // Reading the stream put the objects front first: turn them back into the order they had.
        ReverseObjectList(state.doc);
        CheckObjectsInside(state.doc);
        // The stream's reader counts ids from 1 even for a game without objects: look at the objects.
        for (const auto& o : state.doc.objects)
            if (o.id > lastObjectId)
                throw FormatError("Snapshot: an object beyond the last id");
        // The winner is either -1 or a seated player's slot.
        if (winner < -1 || winner >= state.doc.playerCount)
            throw FormatError("Snapshot: no such winner");
        state.doc.lastObjectId = lastObjectId;
        state.winner = winner;
        state.doc.SetDescription(description);
        state.doc.SetMapPath(mapPath);
    } catch (const StreamEndError&) {
        throw FormatError("Snapshot: data ends too early");
    }
}

} // namespace corvane
