// The saved-game stream (.Sav), which is also the game the server sends and receives.
#include "base/errors.h"
#include "game/model/corvane95_doc.h"
#include "game/model/object_fields.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

constexpr std::uint8_t kSectionEnd = 'F';
constexpr std::size_t kMaxObjects = 65535; // ids are 16 bits
// An object's record is its kind letter, a byte left zero, then the object's fields.
constexpr std::size_t kKindBytes = 2;
constexpr std::size_t kLargestRecord = kKindBytes + kLargestFieldBytes;
constexpr std::size_t kMaxSection = kMaxObjects * kLargestRecord + 1;
constexpr std::size_t kMaxGameFileSize = 8u << 20;

// String ids of the progress windows.
constexpr int kProgressPlayers = 62216;
constexpr int kProgressObjects = 62217;
constexpr int kProgressMap = 62223;

void WriteObject(ByteSink& out, const GameObject& o) {
    std::array<std::uint8_t, kLargestRecord> rec{};
    rec[0] = static_cast<std::uint8_t>(o.Kind());
    PutObjectFields(o, std::span(rec).subspan(kKindBytes));
    out.Write(std::span(rec).first(ObjectRecordSize(o.Kind())));
}

std::unique_ptr<GameObject> ReadObject(ObjectKind kind, std::span<const std::uint8_t> rec) {
    auto o = MakeObject(kind);
    GetObjectFields(*o, rec.subspan(kKindBytes));
    return o;
}

bool IsKindByte(std::uint8_t b) {
    return b == 'C' || b == 'M' || b == 'U';
}

// Everything a load reads, kept apart until the whole stream has been read.
struct StagedGame {
    std::array<char, 16> mapPath{};
    std::uint32_t gameCreated = 0, turnTime = 0;
    std::uint16_t cityNameCounter = 0, hintsLength = 0;
    std::uint8_t playerCount = 0, slotCount = 0, localPlayer = 0, gameOptions = 0, turnNumber = 0;
    std::uint8_t maxPlayers = 0, width = 0, height = 0, wrapEastWest = 0, wrapNorthSouth = 0, mapFlags = 0;
    std::uint8_t lastLandUnit = 0, lastNavyUnit = 0, lastAirUnit = 0;
    GameSettings settings;
    std::array<PlayerRecord, kPlayerSlots> players{};
    ObjectList objects;
    std::uint16_t lastObjectId = 1;
    MapRecord map;
};

class ProgressScope {
public:
    ProgressScope(UserPort& user, int title, int total) : user_(user) { user_.ProgressBegin(title, total); }
    ~ProgressScope() { user_.ProgressEnd(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    UserPort& user_;
};

void ReadHeader(ByteSource& in, StagedGame& g) {
    // The magic is compared byte by byte, so a foreign file is named as such before anything else.
    for (std::uint8_t expected : {std::uint8_t('C'), std::uint8_t('V'), std::uint8_t('G')})
        if (in.ReadU8() != expected)
            throw FormatError("Not a Corvane GAME");
    if (in.ReadU8() != '4')
        throw FormatError("Wrong GAME version");
    in.Read(std::span(reinterpret_cast<std::uint8_t*>(g.mapPath.data()), g.mapPath.size()));
    g.gameCreated = in.ReadU32();
    g.turnTime = in.ReadU32();
    g.cityNameCounter = in.ReadU16();
    g.playerCount = in.ReadU8();
    g.slotCount = in.ReadU8();
    g.localPlayer = in.ReadU8();
    g.settings.byteA = in.ReadU8();
    g.gameOptions = in.ReadU8();
    in.Read(g.settings.bytesB);
    g.settings.timeStamp = in.ReadU32();
    in.Read(g.settings.bytes8);
    g.settings.value = in.ReadU32();
    g.turnNumber = in.ReadU8();
    g.settings.byteE = in.ReadU8();
    g.settings.byteD = in.ReadU8();
    g.maxPlayers = in.ReadU8();
    g.width = in.ReadU8();
    g.height = in.ReadU8();
    g.wrapEastWest = in.ReadU8();
    g.wrapNorthSouth = in.ReadU8();
    g.hintsLength = in.ReadU16();
    in.Skip(1);
    g.mapFlags = in.ReadU8();
    g.lastLandUnit = in.ReadU8();
    g.lastNavyUnit = in.ReadU8();
    g.lastAirUnit = in.ReadU8();
    in.Skip(1 + 12);
    if (g.lastLandUnit < 16 || g.lastLandUnit > 29)
        g.lastLandUnit = 29;
    if (g.lastNavyUnit < 29 || g.lastNavyUnit > 35)
        g.lastNavyUnit = 35;
    if (g.lastAirUnit < 35 || g.lastAirUnit > 43)
        g.lastAirUnit = 43;
    if (g.width == 0 || g.height == 0)
        throw FormatError("Corrupt GAME: empty battlefield");
    if (g.hintsLength > CCorvane95Map::kHintsSize)
        throw FormatError("Corrupt GAME: hints too long");
}

void ReadObjects(ByteSource& in, StagedGame& g, UserPort& user) {
    const std::uint32_t count = in.ReadU32();
    const std::uint32_t rawSize = in.ReadU32();
    const std::uint32_t packedSize = in.ReadU32();
    if (count > kMaxObjects)
        throw FormatError("Corrupt GAME: too many objects");
    if (rawSize > kMaxSection)
        throw FormatError("Corrupt GAME: object section too large");
    const bool packed = rawSize >= 2;
    if (packed ? packedSize > compressBound(rawSize) : packedSize != rawSize)
        throw FormatError("Corrupt GAME: object section damaged");

    std::vector<std::uint8_t> block;
    {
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
    for (std::uint8_t expected : {std::uint8_t('M'), std::uint8_t('a'), std::uint8_t('p'), std::uint8_t('3')})
        if (in.ReadU8() != expected)
            throw FormatError("Error: Tag not found after units");

    std::vector<std::uint8_t> section;
    if (packed) {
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
        if (pos >= section.size())
            throw FormatError("Corrupt GAME: object section damaged");
        const std::uint8_t kind = section[pos];
        if (kind == kSectionEnd)
            break;
        if (!IsKindByte(kind)) {
            // Once per load: a damaged block would otherwise raise a box for every byte.
            if (!warned)
                user.ShowText("Unknown Unit Type!");
            warned = true;
            ++pos;
            continue;
        }
        const std::size_t size = ObjectRecordSize(static_cast<ObjectKind>(kind));
        if (section.size() - pos < size)
            throw FormatError("Corrupt GAME: object section damaged");
        auto object = ReadObject(static_cast<ObjectKind>(kind), std::span(section).subspan(pos, size));
        g.lastObjectId = std::max(g.lastObjectId, object->id);
        g.objects.PushFront(std::move(object));
        pos += size;
    }
}

} // namespace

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

void CCorvane95Doc::SerializeGame(ByteSink& out) {
    hintsLength = ComputeHintsLength();
    const std::uint8_t magic[4] = {'C', 'V', 'G', '4'};
    out.Write(magic);
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(mapPath.data()), 16));
    out.WriteU32(gameCreated);
    out.WriteU32(turnTime);
    out.WriteU16(cityNameCounter);
    out.WriteU8(playerCount);
    out.WriteU8(slotCount);
    out.WriteU8(localPlayer);
    out.WriteU8(settings.byteA);
    out.WriteU8(gameOptions);
    out.Write(settings.bytesB);
    out.WriteU32(settings.timeStamp);
    out.Write(settings.bytes8);
    out.WriteU32(settings.value);
    out.WriteU8(turnNumber);
    out.WriteU8(settings.byteE);
    out.WriteU8(settings.byteD);
    out.WriteU8(maxPlayers);
    out.WriteU8(width);
    out.WriteU8(height);
    out.WriteU8(wrapEastWest);
    out.WriteU8(wrapNorthSouth);
    out.WriteU16(hintsLength);
    out.WriteU8(0);
    out.WriteU8(mapFlags);
    out.WriteU8(lastLandUnit);
    out.WriteU8(lastNavyUnit);
    out.WriteU8(lastAirUnit);
    out.WriteZeros(1 + 12);
    for (const auto& p : players)
        out.Write(p.bytes);

    const auto raw = ObjectSectionBytes(objects);
    out.WriteU32(static_cast<std::uint32_t>(objects.Size()));
    out.WriteU32(static_cast<std::uint32_t>(raw.size()));
    if (raw.size() >= 2) {
        const auto packed = Compress(raw);
        out.WriteU32(static_cast<std::uint32_t>(packed.size()));
        out.Write(packed);
    } else {
        out.WriteU32(static_cast<std::uint32_t>(raw.size()));
        out.Write(raw);
    }
    const std::uint8_t tag[4] = {'M', 'a', 'p', '3'};
    out.Write(tag);
    StoreMapRecord(out);
}

void CCorvane95Doc::SerializeGame(ByteSource& in) {
    StagedGame g;
    try {
        ReadHeader(in, g);
        {
            ProgressScope progress(User(), kProgressPlayers, kPlayerSlots);
            for (auto& p : g.players) {
                in.Read(p.bytes);
                User().ProgressAdvance(1);
            }
        }
        ReadObjects(in, g, User());
        ProgressScope progress(User(), kProgressMap, 1);
        g.map = ReadMapRecord(in, g.width, g.height, g.hintsLength);
    } catch (const StreamEndError&) {
        throw FormatError("Corrupt GAME: data ends too early");
    }

    // Everything was read: only now does the document change.
    mapPath.fill(0);
    std::memcpy(mapPath.data(), g.mapPath.data(), g.mapPath.size());
    gameCreated = g.gameCreated;
    turnTime = g.turnTime;
    cityNameCounter = g.cityNameCounter;
    playerCount = g.playerCount;
    slotCount = g.slotCount;
    localPlayer = g.localPlayer;
    gameOptions = g.gameOptions;
    settings = g.settings;
    turnNumber = g.turnNumber;
    maxPlayers = g.maxPlayers;
    width = g.width;
    height = g.height;
    wrapEastWest = g.wrapEastWest;
    wrapNorthSouth = g.wrapNorthSouth;
    hintsLength = g.hintsLength;
    mapFlags = g.mapFlags;
    lastLandUnit = g.lastLandUnit;
    lastNavyUnit = g.lastNavyUnit;
    lastAirUnit = g.lastAirUnit;
    players = g.players;
    objects.Swap(g.objects);
    lastObjectId = g.lastObjectId;
    tiles = std::move(g.map.tiles);
    hints = g.map.hints;
}

void CCorvane95Doc::SaveGameFile(const std::string& path) {
    MemorySink out;
    SerializeGame(out);
    WriteWholeFile(path, out.Bytes());
}

void CCorvane95Doc::LoadGameFile(const std::string& path) {
    const auto bytes = ReadWholeFile(path, kMaxGameFileSize, "Corrupt GAME: file is too large");
    MemorySource in(bytes);
    SerializeGame(in);
}

} // namespace corvane
