// JSON views of maps, players, objects and games.
#include "json_output.h"

#include "base/text_encoding.h"

namespace cvtool {

using corvane::Cp1252ToUtf8;
using nlohmann::ordered_json;

ordered_json MapJson(const corvane::CCorvane95Map& map) {
    ordered_json j;
    j["width"] = map.width;
    j["height"] = map.height;
    j["wrapEastWest"] = map.wrapEastWest;
    j["wrapNorthSouth"] = map.wrapNorthSouth;
    j["maxPlayers"] = map.maxPlayers;
    j["mapFlags"] = map.mapFlags;
    // Description and hints are stored in Windows-1252 and converted so the JSON stays valid
    // UTF-8.
    j["description"] = Cp1252ToUtf8(map.Description());
    j["hints"] = Cp1252ToUtf8(map.Hints());
    j["tiles"] = map.tiles;
    return j;
}

ordered_json PlayerJson(const corvane::PlayerRecord& p) {
    ordered_json j;
    j["name"] = Cp1252ToUtf8(p.Name());
    j["money"] = p.Money();
    j["timeStamp"] = p.TimeStamp();
    j["landTech"] = p.LandTech();
    j["navyTech"] = p.NavyTech();
    j["airTech"] = p.AirTech();
    j["landResearch"] = p.LandResearch();
    j["navyResearch"] = p.NavyResearch();
    j["airResearch"] = p.AirResearch();
    j["status"] = p.Status();
    ordered_json relations = ordered_json::array(), amounts = ordered_json::array();
    // Both arrays always have kPlayerSlots entries, indexed by slot, whatever playerCount is.
    for (int i = 0; i < corvane::kPlayerSlots; ++i) {
        // The relation is cast to int so it is written as a number.
        relations.push_back(static_cast<int>(p.RelationTo(i)));
        amounts.push_back(p.AmountTo(i));
    }
    j["relations"] = relations;
    j["amounts"] = amounts;
    j["unitsLost"] = p.UnitsLost();
    j["unitsDestroyed"] = p.UnitsDestroyed();
    j["defaultTax"] = p.DefaultTax();
    j["lastTurn"] = p.LastTurn();
    return j;
}

ordered_json ObjectJson(const corvane::GameObject& o) {
    using corvane::ObjectKind;
    ordered_json j;
    // The kind is written as a one-character string made from the kind's char value.
    j["kind"] = std::string(1, static_cast<char>(o.Kind()));
    j["id"] = o.id;
    j["type"] = o.type;
    j["owner"] = o.owner;
    j["x"] = o.x;
    j["y"] = o.y;
    j["strength"] = o.strength;
    // Only the city, mine and unit kinds get extra fields; any other kind keeps just the common
    // ones.
    switch (o.Kind()) {
    case ObjectKind::City: {
        // The static_cast relies on Kind() matching the object's real type.
        const auto& c = static_cast<const corvane::City&>(o);
        j["name"] = Cp1252ToUtf8(c.Name());
        j["population"] = c.population;
        j["taxRate"] = c.taxRate;
        j["food"] = c.food;
        j["cityFlags"] = c.cityFlags;
        j["research"] = c.research;
        break;
    }
    case ObjectKind::Mine: {
        const auto& m = static_cast<const corvane::Mine&>(o);
        j["amount"] = m.amount;
        j["mineFlags"] = m.mineFlags;
        break;
    }
    case ObjectKind::Unit: {
        const auto& u = static_cast<const corvane::Unit&>(o);
        j["moves"] = u.moves;
        j["level"] = u.level;
        j["carrier"] = u.carrier;
        j["unitFlags"] = u.unitFlags;
        break;
    }
    }
    return j;
}

// Writes two lowercase digits per byte, high nibble first, so 0x3A gives "3a". An empty span gives
// "".
std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

ordered_json GameJson(const corvane::CCorvane95Doc& doc) {
    ordered_json j;
    j["mapPath"] = Cp1252ToUtf8(doc.MapPath());
    j["gameCreated"] = doc.gameCreated;
    j["turnTime"] = doc.turnTime;
    j["cityNameCounter"] = doc.cityNameCounter;
    j["playerCount"] = doc.playerCount;
    j["slotCount"] = doc.slotCount;
    j["localPlayer"] = doc.localPlayer;
    j["gameOptions"] = doc.gameOptions;
    j["turnNumber"] = doc.turnNumber;
    j["lastLandUnit"] = doc.lastLandUnit;
    j["lastNavyUnit"] = doc.lastNavyUnit;
    j["lastAirUnit"] = doc.lastAirUnit;
    // The remaining game-setting bytes in stream order: A, B1-B5, time stamp, 8 bytes, value, E, D.
    const auto& s = doc.settings;
    // The bytes are collected in stream order so the hex string can be compared directly with the
    // file.
    std::vector<std::uint8_t> settingBytes{s.byteA};
    settingBytes.insert(settingBytes.end(), s.bytesB.begin(), s.bytesB.end());
    std::uint8_t word[4];
    // PutU32 fills the four-byte buffer, which is reused for the second 32-bit value.
    corvane::PutU32(word, s.timeStamp);
    settingBytes.insert(settingBytes.end(), word, word + 4);
    settingBytes.insert(settingBytes.end(), s.bytes8.begin(), s.bytes8.end());
    corvane::PutU32(word, s.value);
    settingBytes.insert(settingBytes.end(), word, word + 4);
    settingBytes.push_back(s.byteE);
    settingBytes.push_back(s.byteD);
    // The byte vector is written as one hex string rather than a JSON array of numbers.
    j["settingBytes"] = Hex(settingBytes);
    ordered_json players = ordered_json::array();
    for (const auto& p : doc.players)
        players.push_back(PlayerJson(p));
    j["players"] = players;
    ordered_json objects = ordered_json::array();
    for (const auto& o : doc.objects)
        objects.push_back(ObjectJson(o));
    j["objects"] = objects;
    // The document is passed where a CCorvane95Map is expected, so the map fields nest under
    // "map".
    j["map"] = MapJson(doc);
    return j;
}

} // namespace cvtool
