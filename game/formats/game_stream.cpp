// The saved-game stream (.Sav), which is also the game the server sends and receives.
#include "game/formats/game_stream.h"
#include "base/errors.h"
#include "game/formats/map_file.h"
#include "game/model/object_fields.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvane {
namespace {

// Writes and reads the game stream: the magic, a header laid out once in HeaderFields and shared
// by HeaderWriter and HeaderReader, the player records, an object section that is compressed when
// it is longer than one byte, the map tag and the map record. Storing writes straight from the
// document. Loading fills a StagedGame first and copies it into the document only after every
// part, the map included, has been read, so a FormatError leaves the document as it was. Each
// loading step runs inside a ProgressScope, so the listener's progress window closes even when a
// read throws.
constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'V', 'G', '4'}; // the last byte is the version
constexpr std::array<std::uint8_t, 4> kMapTag = {'M', 'a', 'p', '3'};
constexpr std::uint8_t kSectionEnd = 'F';
constexpr std::size_t kMaxObjects = 65535; // ids are 16 bits
// An object's record is its kind letter, a byte left zero, then the object's fields.
constexpr std::size_t kKindBytes = 2;
// No record is longer than this; WriteObject builds every record in a buffer of this size.
constexpr std::size_t kLargestRecord = kKindBytes + kLargestFieldBytes;
// The largest raw object section: as many objects as the ids allow, each at the largest record
// size, plus the one-byte end marker.
constexpr std::size_t kMaxSection = kMaxObjects * kLargestRecord + 1;
// 8u << 20 is 8 MiB; LoadGameFile refuses larger files before reading them.
constexpr std::size_t kMaxGameFileSize = 8u << 20;
constexpr std::size_t kStoredPathSize = 16; // the stream keeps the map path's first bytes only

// String ids of the progress windows.
constexpr int kProgressPlayers = 62216;
constexpr int kProgressObjects = 62217;
constexpr int kProgressMap = 62223;

// The zero-initialised buffer supplies the zero second byte. Only ObjectRecordSize(kind) bytes of
// it are written, so smaller kinds take shorter records.
void WriteObject(ByteSink& out, const GameObject& o) {
    std::array<std::uint8_t, kLargestRecord> rec{};
    rec[0] = static_cast<std::uint8_t>(o.Kind());
    PutObjectFields(o, std::span(rec).subspan(kKindBytes));
    out.Write(std::span(rec).first(ObjectRecordSize(o.Kind())));
}

// rec starts at the kind byte. Fields are taken from offset kKindBytes, so the zero byte is never
// checked.
std::unique_ptr<GameObject> ReadObject(ObjectKind kind, std::span<const std::uint8_t> rec) {
    auto o = MakeObject(kind);
    GetObjectFields(*o, rec.subspan(kKindBytes));
    return o;
}

// The end marker 'F' is not among these letters, so ReadObjects can tell the marker from a record
// by testing for 'F' first.
bool IsKindByte(std::uint8_t b) {
    return b == 'C' || b == 'M' || b == 'U';
}

// The header after the magic, in stored order, from a document when storing and into a StagedGame when
// loading. f takes each field; f.Pad(n) stands for bytes stored as zeros and passed over when read.
template <class Game, class F>
void HeaderFields(Game& g, F& f) {
    // Only the first 16 bytes of the map path are stored. On load, the document's path is
    // zero-filled beyond them.
    f(std::span(g.mapPath).template first<kStoredPathSize>());
    f(g.gameCreated);
    f(g.turnTime);
    f(g.cityNameCounter);
    f(g.playerCount);
    f(g.slotCount);
    f(g.localPlayer);
    f(g.settings.byteA);
    f(g.gameOptions);
    f(g.settings.bytesB);
    f(g.settings.timeStamp);
    f(g.settings.bytes8);
    f(g.settings.value);
    f(g.turnNumber);
    f(g.settings.byteE);
    f(g.settings.byteD);
    f(g.maxPlayers);
    f(g.width);
    f(g.height);
    f(g.wrapEastWest);
    f(g.wrapNorthSouth);
    // On save it comes from ComputeHintsLength; on load it is checked against kHintsSize and then
    // tells ReadMapRecord how many hint bytes to read.
    f(g.hintsLength);
    f.Pad(1);
    f(g.mapFlags);
    f(g.lastLandUnit);
    f(g.lastNavyUnit);
    f(g.lastAirUnit);
    // Thirteen zero bytes close the header, and the reader skips them unchecked.
    f.Pad(1 + 12);
}

// The overload is chosen by field type, so a field's C++ type fixes its width in the stream: a
// uint16_t field takes two bytes.
struct HeaderWriter {
    ByteSink& out;
    void operator()(std::uint8_t v) { out.WriteU8(v); }
    void operator()(std::uint16_t v) { out.WriteU16(v); }
    void operator()(std::uint32_t v) { out.WriteU32(v); }
    template <std::size_t N>
    void operator()(const std::array<std::uint8_t, N>& bytes) {
        out.Write(bytes);
    }
    void operator()(std::span<const char, kStoredPathSize> text) {
        out.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    void Pad(std::size_t n) { out.WriteZeros(n); }
};

// HeaderReader mirrors HeaderWriter. Each field must have the same type in StagedGame as in the
// document, or the reader and writer would disagree on its width.
struct HeaderReader {
    ByteSource& in;
    void operator()(std::uint8_t& v) { v = in.ReadU8(); }
    void operator()(std::uint16_t& v) { v = in.ReadU16(); }
    void operator()(std::uint32_t& v) { v = in.ReadU32(); }
    template <std::size_t N>
    void operator()(std::array<std::uint8_t, N>& bytes) {
        in.Read(bytes);
    }
    void operator()(std::span<char, kStoredPathSize> text) {
        in.Read(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    }
    void Pad(std::size_t n) { in.Skip(n); }
};

// Everything a load reads, kept apart until the whole stream has been read.
struct StagedGame {
    // This may lack a NUL terminator, because all 16 bytes come straight from the stream.
    std::array<char, kStoredPathSize> mapPath{};
    std::uint32_t gameCreated = 0, turnTime = 0;
    std::uint16_t cityNameCounter = 0, hintsLength = 0;
    std::uint8_t playerCount = 0, slotCount = 0, localPlayer = 0, gameOptions = 0, turnNumber = 0;
    std::uint8_t maxPlayers = 0, width = 0, height = 0, wrapEastWest = 0, wrapNorthSouth = 0, mapFlags = 0;
    std::uint8_t lastLandUnit = 0, lastNavyUnit = 0, lastAirUnit = 0;
    GameSettings settings;
    std::array<PlayerRecord, kPlayerSlots> players{};
    ObjectList objects;
    // It starts at 1, so a game with no objects, or only objects with id 0, loads with 1.
    std::uint16_t lastObjectId = 1;
    MapRecord map;
};

class ProgressScope {
public:
    // ProgressBegin in the constructor and ProgressEnd in the destructor stay paired even when a
    // read throws. Copying is deleted so that End runs once for each Begin.
    ProgressScope(LoadListener& user, int title, int total) : user_(user) {
        user_.ProgressBegin(title, total);
    }
    ~ProgressScope() { user_.ProgressEnd(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    LoadListener& user_;
};

void ReadHeader(ByteSource& in, StagedGame& g) {
    // The magic is compared byte by byte, so a foreign file is named as such before anything else.
    for (std::size_t i = 0; i + 1 < kMagic.size(); ++i)
        if (in.ReadU8() != kMagic[i])
            throw FormatError("Not a Corvane GAME");
    // A file only gets here when its first three bytes match, so a wrong last byte means a file of
    // another version.
    if (in.ReadU8() != kMagic.back())
        throw FormatError("Wrong GAME version");
    HeaderReader reader{in};
    HeaderFields(g, reader);
    // Out-of-range limits are replaced, not rejected: a stored 10 becomes 29, while 16 and 29 are
    // kept because both bounds are inclusive. The navy and air limits work the same way.
    if (g.lastLandUnit < 16 || g.lastLandUnit > 29)
        g.lastLandUnit = 29;
    if (g.lastNavyUnit < 29 || g.lastNavyUnit > 35)
        g.lastNavyUnit = 35;
    if (g.lastAirUnit < 35 || g.lastAirUnit > 43)
        g.lastAirUnit = 43;
    // A zero size is refused before the map record is read with these dimensions.
    if (g.width == 0 || g.height == 0)
        throw FormatError("Corrupt GAME: empty battlefield");
    // This is checked before ReadMapRecord receives hintsLength.
    if (g.hintsLength > CCorvane95Map::kHintsSize)
        throw FormatError("Corrupt GAME: hints too long");
}

void ReadObjects(ByteSource& in, StagedGame& g, LoadListener& user) {
    // The three numbers come in the order SerializeGame writes them: object count, raw section
    // size, stored size.
    const std::uint32_t count = in.ReadU32();
    const std::uint32_t rawSize = in.ReadU32();
    const std::uint32_t packedSize = in.ReadU32();
    if (count > kMaxObjects)
        throw FormatError("Corrupt GAME: too many objects");
    if (rawSize > kMaxSection)
        throw FormatError("Corrupt GAME: object section too large");
    // A raw section shorter than two bytes is stored uncompressed, as the writer does. Because the
    // writer always appends the end marker, only an empty object list produces such a section.
    const bool packed = rawSize >= 2;
    // For a compressed section, the stored size may not exceed compressBound(rawSize), zlib's
    // worst case. For an uncompressed one, both sizes must match, so rawSize 1 needs packedSize 1.
    if (packed ? packedSize > compressBound(rawSize) : packedSize != rawSize)
        throw FormatError("Corrupt GAME: object section damaged");

    std::vector<std::uint8_t> block;
    {
        // Reading in 25 KiB steps grows the buffer only as bytes arrive, so a stream that ends
        // early fails before a large claimed size is allocated. Progress counts units of 25 bytes:
        // packedSize 60000 gives a total of 2401 and steps of 1024, 1024 and 352.
        ProgressScope progress(user, kProgressObjects, static_cast<int>(packedSize / 25 + 1));
        constexpr std::size_t kStep = 25 * 1024;
        while (block.size() < packedSize) {
            const std::size_t n = std::min<std::size_t>(kStep, packedSize - block.size());
            const std::size_t at = block.size();
            block.resize(at + n);
            in.Read(std::span(block).subspan(at, n));
            user.ProgressAdvance(static_cast<int>(n / 25));
        }
    }
    // The tag is checked before inflating, so a section of the wrong length is reported as a
    // missing tag.
    for (std::uint8_t expected : kMapTag)
        if (in.ReadU8() != expected)
            throw FormatError("Error: Tag not found after units");

    std::vector<std::uint8_t> section;
    if (packed) {
        // An empty result from InflateExact counts as damage.
        auto inflated = InflateExact(block, rawSize);
        if (!inflated)
            throw FormatError("Corrupt GAME: object section damaged");
        section = std::move(*inflated);
    } else {
        section = std::move(block);
    }

    bool warned = false;
    std::size_t pos = 0;
    for (;;) {
        // The section must end with 'F'. Running out of bytes first is damage, and this includes
        // an empty uncompressed section.
        if (pos >= section.size())
            throw FormatError("Corrupt GAME: object section damaged");
        const std::uint8_t kind = section[pos];
        if (kind == kSectionEnd)
            break;
        // Unknown bytes are skipped one at a time, so the scan carries on from the next kind
        // letter it finds.
        if (!IsKindByte(kind)) {
            // Once per load: a damaged block would otherwise raise a box for every byte.
            if (!warned)
                user.ShowText("Unknown Unit Type!");
            warned = true;
            ++pos;
            continue;
        }
        const std::size_t size = ObjectRecordSize(static_cast<ObjectKind>(kind));
        // This guards the subspan below: a record cut off by the end of the section is damage.
        if (section.size() - pos < size)
            throw FormatError("Corrupt GAME: object section damaged");
        auto object = ReadObject(static_cast<ObjectKind>(kind), std::span(section).subspan(pos, size));
        // The highest id read becomes lastObjectId.
        g.lastObjectId = std::max(g.lastObjectId, object->id);
        g.objects.PushFront(std::move(object));
        pos += size;
    }
}

} // namespace

// The kind letter, the zero byte, then the kind's field bytes.
std::size_t ObjectRecordSize(ObjectKind kind) {
    return kKindBytes + ObjectFieldBytes(kind);
}

std::vector<std::uint8_t> ObjectSectionBytes(const ObjectList& objects) {
    MemorySink section;
    section.Bytes().reserve(44 * objects.Size() + 1068);
    for (const auto& o : objects)
        WriteObject(section, o);
    section.WriteU8(kSectionEnd);
    return std::move(section.Bytes());
}

void SerializeGame(CCorvane95Doc& doc, ByteSink& out) {
    // The length is recomputed before the header is written, so the stored value matches the
    // document's hints at save time.
    doc.hintsLength = doc.ComputeHintsLength();
    // The parts follow in the order the loader reads them: magic, header, player records, object
    // section, map tag, map record.
    out.Write(kMagic);
    HeaderWriter writer{out};
    HeaderFields(std::as_const(doc), writer);
    for (const auto& p : doc.players)
        out.Write(p.bytes);

    const auto raw = ObjectSectionBytes(doc.objects);
    // The loader refuses counts above kMaxObjects.
    out.WriteU32(static_cast<std::uint32_t>(doc.objects.Size()));
    out.WriteU32(static_cast<std::uint32_t>(raw.size()));
    // ObjectSectionBytes always ends with 'F', so raw has at least one byte. Only an empty list
    // gives exactly one, and that section is stored uncompressed with both sizes equal, as
    // ReadObjects requires.
    if (raw.size() >= 2) {
        const auto packed = Compress(raw);
        out.WriteU32(static_cast<std::uint32_t>(packed.size()));
        out.Write(packed);
    } else {
        out.WriteU32(static_cast<std::uint32_t>(raw.size()));
        out.Write(raw);
    }
    out.Write(kMapTag);
    StoreMapRecord(doc, out);
}

void SerializeGame(CCorvane95Doc& doc, ByteSource& in, LoadListener& listener) {
    // Everything read goes into g; the document changes only after the try block has completed.
    StagedGame g;
    try {
        ReadHeader(in, g);
        {
            // The scope ends the player progress window before ReadObjects opens its own.
            ProgressScope progress(listener, kProgressPlayers, kPlayerSlots);
            for (auto& p : g.players) {
                in.Read(p.bytes);
                listener.ProgressAdvance(1);
            }
        }
        ReadObjects(in, g, listener);
        // This scope lasts until the end of the try block, so the map window closes after
        // ReadMapRecord, or during unwinding when it throws.
        ProgressScope progress(listener, kProgressMap, 1);
        g.map = ReadMapRecord(in, g.width, g.height, g.hintsLength);
    } catch (const StreamEndError&) {
        throw FormatError("Corrupt GAME: data ends too early");
    }

    // Everything was read: only now does the document change.
    doc.mapPath.fill(0);
    std::memcpy(doc.mapPath.data(), g.mapPath.data(), g.mapPath.size());
    doc.gameCreated = g.gameCreated;
    doc.turnTime = g.turnTime;
    doc.cityNameCounter = g.cityNameCounter;
    doc.playerCount = g.playerCount;
    doc.slotCount = g.slotCount;
    doc.localPlayer = g.localPlayer;
    doc.gameOptions = g.gameOptions;
    doc.settings = g.settings;
    doc.turnNumber = g.turnNumber;
    doc.maxPlayers = g.maxPlayers;
    doc.width = g.width;
    doc.height = g.height;
    doc.wrapEastWest = g.wrapEastWest;
    doc.wrapNorthSouth = g.wrapNorthSouth;
    doc.hintsLength = g.hintsLength;
    doc.mapFlags = g.mapFlags;
    doc.lastLandUnit = g.lastLandUnit;
    doc.lastNavyUnit = g.lastNavyUnit;
    doc.lastAirUnit = g.lastAirUnit;
    doc.players = g.players;
    doc.objects.Swap(g.objects);
    doc.lastObjectId = g.lastObjectId;
    doc.tiles = std::move(g.map.tiles);
    doc.hints = g.map.hints;
}

void SerializeGame(CCorvane95Doc& doc, ByteSource& in) {
    SilentLoad silent;
    SerializeGame(doc, in, silent);
}

// The whole stream is built in memory, then the file is written in one call.
void SaveGameFile(CCorvane95Doc& doc, const std::string& path) {
    MemorySink out;
    SerializeGame(doc, out);
    WriteWholeFile(path, out.Bytes());
}

void LoadGameFile(CCorvane95Doc& doc, const std::string& path, LoadListener& listener) {
    // Files larger than kMaxGameFileSize are refused with this message before they are read.
    const auto bytes = ReadWholeFile(path, kMaxGameFileSize, "Corrupt GAME: file is too large");
    MemorySource in(bytes);
    SerializeGame(doc, in, listener);
}

void LoadGameFile(CCorvane95Doc& doc, const std::string& path) {
    SilentLoad silent;
    LoadGameFile(doc, path, silent);
}

} // namespace corvane
