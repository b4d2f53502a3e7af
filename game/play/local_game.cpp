// Local game setup.
#include "game/play/local_game.h"
#include "game/formats/map_file.h"

#include "game/model/name_files.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace corvane {
namespace {

// Names are cut to one byte less than PlayerRecord::kNameSize; FitName and every caller below use
// this limit, so a name stored in a record never reaches the full field size.
constexpr std::size_t kRecordName = PlayerRecord::kNameSize - 1;

std::string FitName(std::string name) {
    if (name.size() > kRecordName)
        name.resize(kRecordName);
    return name;
}

// Upper case of the first letter, in Windows-1252 as the record holds it.
std::string Capitalised(std::string name) {
    // An empty name is returned unchanged. Only the first byte is looked at, so a name that starts
    // with a space or a digit stays as it is.
    if (!name.empty()) {
        const auto c = static_cast<unsigned char>(name[0]);
        // Plain a-z and the Windows-1252 accented small letters 0xE0-0xFE map to their capitals
        // 0x20 lower; for example 0xE4 becomes 0xC4. 0xF7 is left out because it is the division
        // sign, not a letter.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            name[0] = static_cast<char>(c - 0x20);
    }
    return name;
}

} // namespace

// The lines are cut only at the file limit here; the shorter record limit is applied later, by
// FitName, when a line fills a slot.
std::vector<std::string> ReadPlayerNames(const std::string& path) {
    auto lines = ReadTextLines(path);
    for (auto& line : lines)
        if (line.size() > kPlayerNameFileLine)
            line.resize(kPlayerNameFileLine);
    return lines;
}

void SuggestPlayerNames(CCorvane95Doc& doc, SetupSources src, const std::string& alias,
                        const std::vector<std::string>& names) {
    // One clock reading stamps every slot, so all the suggested records carry the same time.
    const std::uint32_t now = src.clock.Now();
    doc.players[0].Reset(FitName(alias), now);
    if (names.empty())
        return;
    const int n = static_cast<int>(names.size());
    int skip = src.random.Below(n);
    if (skip < 1)
        skip = 1;
    // The modulo keeps the start inside the list; with a single line it is 0, so every slot gets
    // that line.
    int line = skip % n;
    for (std::size_t slot = 1; slot < kPlayerSlots; ++slot) {
        doc.players[slot].Reset(FitName(names[static_cast<std::size_t>(line)]), now);
        line = (line + 1) % n;
    }
}

bool AddLocalPlayer(CCorvane95Doc& doc, SetupSources src, const std::string& name, int computerLevel) {
    if (!CanAddPlayer(doc))
        return false;
    PlayerRecord& record = doc.players[doc.playerCount];
    // The name is cut first and then capitalised, so the cut is made on the name as typed.
    record.Reset(Capitalised(FitName(name)), src.clock.Now());
    // A negative level is stored as 0 and, like 0, leaves the player a person.
    record.SetComputerLevel(static_cast<std::uint8_t>(std::max(0, computerLevel)));
    if (computerLevel > 0)
        record.SetStatus(record.Status() | kStatusAutomated);
    ++doc.playerCount;
    return true;
}

void RemoveLocalPlayer(CCorvane95Doc& doc, SetupSources src, int slot) {
    if (slot < 0 || slot >= doc.playerCount)
        return;
    // The name is copied before the shift, because the shift overwrites this slot.
    const std::string name = doc.PlayerAt(slot).Name();
    // For example, with 3 players, removing slot 0 copies slot 1 to 0 and slot 2 to 1; the count
    // then drops to 2. An out-of-range slot changes nothing.
    for (int s = slot; s + 1 < doc.playerCount; ++s)
        doc.PlayerAt(s) = doc.PlayerAt(s + 1);
    --doc.playerCount;
    // The removed name is written into the last slot, so it comes back as the suggestion for a
    // later add.
    doc.players[kPlayerSlots - 1].Reset(name, src.clock.Now());
}

bool CanAddPlayer(const CCorvane95Doc& doc) {
    // Both the document's own slot count and the fixed array size bound the players.
    return doc.playerCount < doc.slotCount && doc.playerCount < kPlayerSlots;
}

bool CanStartGame(const CCorvane95Doc& doc) {
    // The game can start only when at least one entered seat is a person; with no players the
    // answer is false.
    for (int p = 0; p < doc.playerCount && p < kPlayerSlots; ++p)
        if (!doc.PlayerAt(p).IsAutomated())
            return true;
    return false;
}

void PrepareLocalGame(CCorvane95Doc& doc, SetupSources src) {
    doc.NewGame(src.clock.Now(), src.random);
}

void StartLocalGame(CCorvane95Doc& doc, SetupSources src, const std::string& mapPath,
                    const std::string& mapDirectory) {
    // With more players, localPlayer is left as PrepareLocalGame set it, and the rotation picks
    // the first seat.
    if (doc.playerCount == 1)
        doc.localPlayer = 0;
    doc.players[0].SetLastTurn(doc.turnNumber);
    doc.players[0].SetTimeStamp(doc.turnTime);
    // The draw covers the whole 16-bit range of the counter.
    doc.cityNameCounter = static_cast<std::uint16_t>(src.random.Below(65536));
    const std::string name = mapPath.empty() ? std::string(kDefaultLocalMap) : mapPath;
    std::filesystem::path file(name);
    // Only a bare name is looked up in the map directory; a path such as "maps/x.Map" is used
    // exactly as given.
    if (!mapDirectory.empty() && !file.has_parent_path()) {
        // The map directory's map when it has one; else the name as given, from the current directory.
        std::error_code ec;
        // The error_code overload of is_regular_file reports failure through ec instead of
        // throwing. An unreadable or missing directory therefore falls back to the name as given.
        if (const auto inDirectory = std::filesystem::path(mapDirectory) / file;
            std::filesystem::is_regular_file(inDirectory, ec))
            file = inDirectory;
    }
    LoadMapFile(doc, file.string());
    // The saved game keeps only the first 16 bytes of the path: the map's own name is what fits.
    doc.SetMapPath(file.filename().string());
}

void CreateLocalGame(CCorvane95Doc& doc, SetupSources src, const std::string& mapPath,
                     const std::vector<std::string>& names, const std::string& mapDirectory) {
    // The check runs before the document is touched, so a bad list leaves the document unchanged.
    if (names.empty() || names.size() > kPlayerSlots)
        throw std::invalid_argument("a local game takes 1 to 10 players");
    PrepareLocalGame(doc, src);
    // AddLocalPlayer's result is not checked: names beyond doc.slotCount are not added.
    for (const auto& name : names)
        AddLocalPlayer(doc, src, name);
    StartLocalGame(doc, src, mapPath, mapDirectory);
}

} // namespace corvane
