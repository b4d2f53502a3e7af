// The text commands a client sends during its turn, checked with the rules the client ran before they
// change the server's game: founding, buying, selling, trucks, roads and farms, research, treasure,
// taking a step back, diplomacy, the player's status and the ground updates.
#include "server/game/referee.h"

#include "game/model/unit_types.h"
#include "game/rules/base_rules.h"
#include "game/rules/city_rules.h"
#include "game/rules/diplomacy_rules.h"
#include "game/rules/mine_rules.h"
#include "game/rules/road_rules.h"
#include "game/rules/special_cells.h"

#include <charconv>

namespace corvane::referee {
namespace {

// The three casts hand back the object as a city, mine or unit only when its kind matches, and
// null for a null pointer or any other kind. An id that FindFor could not resolve therefore
// arrives at the checks as a null pointer.
City* AsCity(GameObject* o) {
    return o && o->Kind() == ObjectKind::City ? static_cast<City*>(o) : nullptr;
}
Mine* AsMine(GameObject* o) {
    return o && o->Kind() == ObjectKind::Mine ? static_cast<Mine*>(o) : nullptr;
}
Unit* AsUnit(GameObject* o) {
    return o && o->Kind() == ObjectKind::Unit ? static_cast<Unit*>(o) : nullptr;
}

// Positions are compared exactly, with no wrapping. The first infantry unit of the seat on the
// cell is enough.
bool InfantryAt(const CCorvane95Doc& doc, int slot, int x, int y) {
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == slot && IsInfantry(o.type) && o.x == x && o.y == y)
            return true;
    return false;
}

// A city name as a client's name list gives it: printable, and fits the city's field.
bool PlausibleCityName(std::string_view name) {
    // A name of kNameSize bytes or more is refused. If kNameSize were 16, a 15-byte name would
    // pass and a 16-byte one would fail.
    if (name.empty() || name.size() >= City::kNameSize)
        return false;
    // The byte is read as unsigned char, so code-page letters from 0x80 up pass. Only control
    // bytes below 0x20 and DEL fail.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Gives the first mine of the seat standing exactly on the cell, or null when there is none.
Mine* OwnMineAt(const CCorvane95Doc& doc, int slot, int x, int y) {
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Mine && o.owner == slot && o.x == x && o.y == y)
            return static_cast<Mine*>(&o);
    return nullptr;
}

// The tiles around a cell, to be put back after a change was only tried.
class TilePatch {
public:
    // Saves a square of (2*reach+1)² cells, so reach 3 saves up to 49 tiles. A wrapped axis is
    // folded with a double modulo so that negative values land in range: x = -1 on width 64 gives
    // (-1 % 64 + 64) % 64 = 63. Off-map cells on an unwrapped axis are skipped. On a map smaller
    // than the square a cell can be saved twice, and both copies hold the same tile.
    TilePatch(CCorvane95Map& map, int x, int y, int reach) : map_(map) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                int cx = x + dx, cy = y + dy;
                if (map.wrapEastWest)
                    cx = (cx % map.width + map.width) % map.width;
                if (map.wrapNorthSouth)
                    cy = (cy % map.height + map.height) % map.height;
                if (cx >= 0 && cy >= 0 && cx < map.width && cy < map.height)
                    saved_.emplace_back(map.Index(cx, cy), map.tiles[map.Index(cx, cy)]);
            }
    }
    // Only tile codes are written back, in the order they were saved.
    void Restore() {
        for (const auto& [index, tile] : saved_)
            map_.tiles[index] = tile;
    }

private:
    CCorvane95Map& map_;
    std::vector<std::pair<std::size_t, TileCode>> saved_;
};

// The tile a road laid on (rx, ry) leaves on (x, y) when it retiles that cell as a neighbour.
bool RoadRetiles(CCorvane95Doc& doc, int rx, int ry, int x, int y, TileCode tile) {
    // The road is laid for real on trial. The patch around the road cell is restored afterwards,
    // whatever the answer is.
    TilePatch patch(doc, rx, ry, 3);
    bool retiled = false;
    // ApplyRoad yields the cells it retiled. The answer is true only if (x, y) is among them and
    // now carries the given tile.
    for (MapCell c : ApplyRoad(doc, rx, ry))
        if (c.x == x && c.y == y)
            retiled = doc.TileAt(x, y) == tile;
    patch.Restore();
    return retiled;
}

// The checks run from cheapest to deepest. TakeNewId comes last because it changes the seat's id
// map and lastObjectId, and a refused command must leave those as they were.
ApplyResult EstablishCity(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // id, x, y, population, tax
    if (!OnMap(doc, n[1], n[2]))
        return Refused("ESTABLISHCITY off the map");
    // The coordinates are narrowed to int only after OnMap has bounded them. A huge 64-bit value
    // therefore cannot wrap into a valid cell.
    const int x = static_cast<int>(n[1]), y = static_cast<int>(n[2]);
    if (auto v = CheckEstablishCity(doc, slot, x, y); !v)
        return RefusedBy("ESTABLISHCITY", v);
    if (!InfantryAt(doc, slot, x, y))
        return Refused("ESTABLISHCITY without the player's infantry on the site");
    // Founding draws kCityPopulationDraws values starting at 100. With 50 draws, for example,
    // populations 100 to 149 pass.
    if (!InRange(n[3], 100, 100 + kCityPopulationDraws - 1))
        return Refused("ESTABLISHCITY with a population no founding draws");
    if (n[4] != doc.PlayerAt(slot).DefaultTax())
        return Refused("ESTABLISHCITY with another tax rate than the player's default");
    if (!PlausibleCityName(c.text))
        return Refused("ESTABLISHCITY with an impossible name");
    const auto id = TakeNewId(s, slot, n[0]);
    if (!id)
        return Refused("ESTABLISHCITY without a usable id");
    ApplyEstablishCity(doc, slot, x, y, static_cast<std::uint16_t>(n[3]), c.text, *id);
    // The founder's client took the next name of the list: the counter follows it.
    doc.cityNames.Next(doc.cityNameCounter);
    return Accepted();
}

// Same order as a city founding: bounds, rules, a bulldozer on the exact cell, then the id last.
ApplyResult EstablishMine(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // id, x, y
    if (!OnMap(doc, n[1], n[2]))
        return Refused("ESTABLISHMINE off the map");
    const int x = static_cast<int>(n[1]), y = static_cast<int>(n[2]);
    if (auto v = CheckEstablishMine(doc, slot, x, y); !v)
        return RefusedBy("ESTABLISHMINE", v);
    if (!OwnUnitOfType(doc, slot, kTypeBulldozer, x, y))
        return Refused("ESTABLISHMINE without the player's bulldozer on the source");
    const auto id = TakeNewId(s, slot, n[0]);
    if (!id)
        return Refused("ESTABLISHMINE without a usable id");
    ApplyEstablishMine(doc, slot, x, y, *id);
    // As the client does after founding: a unit without men on the cell leaves it.
    for (auto& o : doc.objects)
        if (o.x == x && o.y == y && o.strength == 0 && o.Kind() == ObjectKind::Unit) {
            // The loop stops at the first match, so at most one unit without men leaves per
            // founding.
            doc.RemoveObject(&o);
            break;
        }
    return Accepted();
}

// The type is range-checked to 0..255 together with the map bounds, before either is narrowed to
// int.
ApplyResult BuyUnit(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // id, type, x, y
    if (!OnMap(doc, n[2], n[3]) || !InRange(n[1], 0, 255))
        return Refused("BUYUNIT off the map or of no type");
    const int type = static_cast<int>(n[1]), x = static_cast<int>(n[2]), y = static_cast<int>(n[3]);
    // A flag is posted by a bulldozer (any of the player's: the client's cursor is not the bulldozer's
    // cell either).
    const bool flag = type == kTypeFlag;
    // OwnUnitOfType returns null when the seat has no bulldozer. CheckPostFlag receives that null
    // as it is.
    const Verdict verdict = flag ? CheckPostFlag(doc, slot, OwnUnitOfType(doc, slot, kTypeBulldozer), x, y)
                                 : CheckBuyUnit(doc, slot, type, x, y);
    if (!verdict)
        return RefusedBy("BUYUNIT", verdict);
    const auto id = TakeNewId(s, slot, n[0]);
    if (!id)
        return Refused("BUYUNIT without a usable id");
    if (flag)
        ApplyPostFlag(doc, slot, x, y, *id);
    else
        ApplyBuyUnit(doc, slot, type, x, y, *id);
    return Accepted();
}

// The client sends the tile its own road produced. The server lays the road on trial, compares the
// road cell's tile, restores the patch, and only then builds for real with ApplyBuildRoad.
ApplyResult BuyRoad(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // x, y, tile
    if (!OnMap(doc, n[0], n[1]) || !InRange(n[2], 0, 255))
        return Refused("BUYROAD off the map");
    const int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
    if (auto v = CheckBuildRoad(doc, slot, OwnUnitOfType(doc, slot, kTypeBulldozer), x, y); !v)
        return RefusedBy("BUYROAD", v);
    TilePatch patch(doc, x, y, 3);
    ApplyRoad(doc, x, y);
    // Only the road cell's own tile is compared here. Neighbours the road retiles arrive as
    // UPDGRND lines.
    const bool agrees = doc.TileAt(x, y) == n[2];
    patch.Restore();
    if (!agrees)
        return Refused("BUYROAD with a tile the road would not have");
    ApplyBuildRoad(doc, slot, x, y);
    return Accepted();
}

// A city qualifies when it is the seat's, stands exactly one cell from (x, y), has n[0] adjacent
// farms and passes CheckBuyFarm. The first qualifying city whose trial placement matches is
// charged.
ApplyResult BuyFarm(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // farms before, x, y, tile
    if (!OnMap(doc, n[1], n[2]) || !InRange(n[3], 0, 255))
        return Refused("BUYFARM off the map");
    const int x = static_cast<int>(n[1]), y = static_cast<int>(n[2]);
    // The command does not name the city: it is the player's city next door that would put its farm
    // on this cell with this tile.
    for (auto& o : doc.objects) {
        City* city = AsCity(&o);
        if (!city || city->owner != slot || CellDistance(doc, city->x, city->y, x, y) != 1 ||
            doc.CountAdjacentFarms(city->x, city->y) != n[0] || !CheckBuyFarm(doc, slot, city))
            continue;
        // Reach 1 saves the city's cell and its eight neighbours before the trial placement.
        TilePatch patch(doc, city->x, city->y, 1);
        // PlaceFarmNear takes these copies by reference and moves them to the cell it chose, so
        // the city's own position stays untouched.
        std::uint8_t fx = city->x, fy = city->y;
        // The && chain short-circuits: when placement fails, the cell and tile are not compared.
        const bool placed = doc.PlaceFarmNear(fx, fy) && fx == x && fy == y && doc.TileAt(x, y) == n[3];
        patch.Restore();
        if (placed) {
            ApplyBuyFarm(doc, slot, *city);
            return Accepted();
        }
    }
    return Refused("BUYFARM that no city of the player would place so");
}

// One command serves both kinds. The kind of the found object picks the city or the mine rules. An
// unknown id, or any other kind, is refused.
ApplyResult BuyFactory(ServerGameState& s, int slot, const CommandValues& c) {
    GameObject* o = FindFor(s, slot, c.numbers[0]);
    if (City* city = AsCity(o)) {
        if (auto v = CheckBuyFactory(s.doc, slot, city); !v)
            return RefusedBy("BUYFACT", v);
        ApplyBuyFactory(s.doc, slot, *city);
        return Accepted();
    }
    if (Mine* mine = AsMine(o)) {
        if (auto v = CheckBuyMineFactory(s.doc, slot, mine); !v)
            return RefusedBy("BUYFACT", v);
        ApplyBuyMineFactory(s.doc, slot, *mine);
        return Accepted();
    }
    return Refused("BUYFACT for no city or mine");
}

// n[1] is a category from 0 to 2. n[2] is a 0/1 claim that this purchase gives a double advance.
ApplyResult BuyResearch(ServerGameState& s, int slot, const CommandValues& c) {
    const auto& n = c.numbers; // city, category, double
    City* city = AsCity(FindFor(s, slot, n[0]));
    if (!city || !InRange(n[1], 0, 2) || !InRange(n[2], 0, 1))
        return Refused("BUYUNIV for no city or category");
    const auto category = static_cast<Category>(n[1]);
    if (auto v = CheckBuyResearch(s.doc, slot, *city, category); !v)
        return RefusedBy("BUYUNIV", v);
    // The server computes the double from the city and the next research type in that category. If
    // the client's claim differs, the command is refused: a client saying 1 when ResearchDoubles
    // is false fails.
    if (ResearchDoubles(*city, NextResearchType(s.doc.PlayerAt(slot), category)) != (n[2] == 1))
        return Refused("BUYUNIV with a double advance the city does not give");
    ApplyBuyResearch(s.doc, slot, *city, category);
    return Accepted();
}

// The delivery the server's copy of the turn start made for the city must be the one the client made;
// the client's ids for the new units are translated to the server's.
ApplyResult University(ServerGameState& s, int slot, const CommandValues& c) {
    // ServerId maps the client's city id through the seat's translations.
    const auto& n = c.numbers; // city, type, first category, first id, second category, second id
    auto& seat = s.seats[static_cast<std::size_t>(slot)];
    const std::uint16_t cityId = ServerId(s, slot, n[0]);
    for (auto it = seat.research.begin(); it != seat.research.end(); ++it) {
        if (it->cityId != cityId || !it->delivered)
            continue;
        // A negative secondId means the delivery gave one unit. The client must then send -1 as
        // the second id.
        const bool second = it->secondId >= 0;
        if (n[1] != it->type || n[2] != it->firstCategory || n[4] != it->secondCategory ||
            !InRange(n[3], 1, 0xFFFF) || (second ? !InRange(n[5], 1, 0xFFFF) : n[5] != -1))
            return Refused("UNIVERSITY does not report the delivery the turn start made");
        // The memory is copied before erase because erasing invalidates it. The function returns
        // in this same pass, so the loop never steps the erased iterator.
        const ResearchMemory delivery = *it;
        seat.research.erase(it);
        // When the client's id differs from the server's, a mapping is recorded. When they are
        // equal, any older mapping of that client id is dropped so that it refers to itself again.
        auto translate = [&](std::int64_t clientId, std::uint16_t serverId) {
            if (clientId != serverId)
                seat.ids[static_cast<std::uint16_t>(clientId)] = serverId;
            else
                seat.ids.erase(serverId);
        };
        translate(n[3], delivery.firstId);
        if (second)
            translate(n[5], static_cast<std::uint16_t>(delivery.secondId));
        return Accepted();
    }
    return Refused("UNIVERSITY for a city that delivered nothing");
}

ApplyResult SellUnit(ServerGameState& s, int slot, const CommandValues& c) {
    GameObject* o = FindFor(s, slot, c.numbers[0]);
    if (auto v = CheckSellUnit(s.doc, slot, o); !v)
        return RefusedBy("SELLUNIT", v);
    auto& seat = s.seats[static_cast<std::size_t>(slot)];
    // Forgetting the undo memory of the sold unit keeps a later UNDOMOVE from naming a unit that
    // is gone.
    if (seat.undo && seat.undo->unitId == o->id)
        seat.undo.reset();
    ApplySellUnit(s.doc, slot, static_cast<Unit&>(*o));
    return Accepted();
}

ApplyResult SellOre(ServerGameState& s, int slot, const CommandValues& c) {
    GameObject* o = FindFor(s, slot, c.numbers[0]);
    if (auto v = CheckSellOre(s.doc, slot, o); !v)
        return RefusedBy("SELLORE", v);
    // The cast to Unit assumes that an object CheckSellOre accepted is a unit.
    ApplySellOre(s.doc, slot, static_cast<Unit&>(*o));
    return Accepted();
}

// The draw is the client's own chance: every draw from 0 to 14 is possible, and a wreck pays once
// (it turns into ocean), so a draw in range from a Shark that stands on the wreck is taken as drawn.
ApplyResult Treasure(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers; // x, y, draw
    // Draws from 0 to kTreasureDraws - 1 are accepted as the client drew them.
    if (!OnMap(doc, n[0], n[1]) || !InRange(n[2], 0, kTreasureDraws - 1))
        return Refused("TREASURE off the map or with an impossible draw");
    const int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
    if (auto v = CheckTreasure(doc, slot, x, y); !v)
        return RefusedBy("TREASURE", v);
    if (!OwnUnitOfType(doc, slot, kTypeShark, x, y))
        return Refused("TREASURE without the player's Shark on the wreck");
    ApplyTreasure(doc, slot, x, y, static_cast<int>(n[2]));
    return Accepted();
}

// Only the last step the server saw may be taken back, to exactly where the unit stood before it.
ApplyResult UndoMove(ServerGameState& s, int slot, const CommandValues& c) {
    const auto& n = c.numbers; // id, x, y, moves, carrier
    auto& seat = s.seats[static_cast<std::size_t>(slot)];
    const std::uint16_t id = ServerId(s, slot, n[0]);
    if (auto v = CheckUndoMove(s.doc, slot, id); !v)
        return RefusedBy("UNDOMOVE", v);
    // Carrier 0 means none. Any other value is translated like a unit id, so it can be compared
    // with the stored server id.
    const std::uint16_t carrier = n[4] == 0 ? 0 : ServerId(s, slot, n[4]);
    // All five values must equal the single remembered step: unit, x, y, moves left and carrier.
    if (!seat.undo || seat.undo->unitId != id || n[1] != seat.undo->x || n[2] != seat.undo->y ||
        n[3] != seat.undo->moves || carrier != seat.undo->carrier)
        return Refused("UNDOMOVE to where the unit's last step did not start");
    // The memory is cleared before the step is applied, so a step can be taken back only once.
    const UndoMemory back = *seat.undo;
    seat.undo.reset();
    ApplyUndoMove(s.doc, static_cast<Unit&>(*s.doc.objects.FindById(id)), back.x, back.y, back.moves,
                  back.carrier);
    return Accepted();
}

ApplyResult Truck(ServerGameState& s, int slot, const CommandValues& c) {
    Unit* truck = AsUnit(FindFor(s, slot, c.numbers[0]));
    // The mine is the seat's mine under the truck. It is null when the truck is unknown or no such
    // mine is there.
    Mine* mine = truck ? OwnMineAt(s.doc, slot, truck->x, truck->y) : nullptr;
    const char* name = SpecOf(c.id).name;
    // The Silent start value is always replaced by one of the three checks.
    Verdict verdict = Verdict::Silent();
    // TakeLine sends only the three truck commands here, so the last branch is AssignTruck.
    if (c.id == Cmd::LoadTruck)
        verdict = CheckLoadTruck(s.doc, slot, mine, truck);
    else if (c.id == Cmd::UnloadTruck)
        verdict = CheckUnloadTruck(s.doc, slot, mine, truck);
    else
        verdict = CheckAssignTruck(s.doc, slot, mine, truck);
    if (!verdict)
        return RefusedBy(name, verdict);
    if (c.id == Cmd::LoadTruck) {
        ApplyLoadTruck(*mine, *truck);
    } else if (c.id == Cmd::UnloadTruck) {
        ApplyUnloadTruck(*mine, *truck);
    } else {
        // Assigning a truck clears its undo memory, as selling a unit does.
        auto& seat = s.seats[static_cast<std::size_t>(slot)];
        if (seat.undo && seat.undo->unitId == truck->id)
            seat.undo.reset();
        ApplyAssignTruck(s.doc, *mine, *truck);
    }
    return Accepted();
}

ApplyResult Diplomacy(ServerGameState& s, int slot, const CommandValues& c) {
    auto& doc = s.doc;
    const auto& n = c.numbers;
    const char* name = SpecOf(c.id).name;
    // The target slot is range-checked once for every diplomacy command, before it is narrowed to
    // int.
    if (!InRange(n[0], 0, kPlayerSlots - 1))
        return Refused(std::string(name) + " to no player");
    const int t = static_cast<int>(n[0]);
    switch (c.id) {
    case Cmd::OfferPeace: {
        if (!InRange(n[1], 0, 100))
            return Refused("OFFERPEACE with an amount out of range");
        if (auto v = CheckOfferPeace(doc, slot, t, static_cast<int>(n[1])); !v)
            return RefusedBy(name, v);
        ApplyOfferPeace(doc, slot, t, static_cast<int>(n[1]));
        return Accepted();
    }
    case Cmd::AcceptPeace:
    case Cmd::RejectPeace:
        if (auto v = CheckAnswerPeace(doc, slot, t); !v)
            return RefusedBy(name, v);
        if (c.id == Cmd::AcceptPeace)
            ApplyAcceptPeace(doc, slot, t);
        else
            ApplyRejectPeace(doc, slot, t);
        return Accepted();
    // From TakeLine only AckPeace reaches this branch.
    default:
        if (auto v = CheckAcknowledge(doc, slot, t); !v)
            return RefusedBy(name, v);
        ApplyAcknowledge(doc, slot, t);
        return Accepted();
    }
}

// A base counts only as a unit object of type kTypeBase owned by the seat.
bool OwnsBase(const CCorvane95Doc& doc, int slot) {
    for (const auto& o : doc.objects)
        if (o.owner == slot && o.type == kTypeBase && o.Kind() == ObjectKind::Unit)
            return true;
    return false;
}

// The player's own record, and of it only what the player decides: capitulating and taking it back,
// giving up (the dead marks are set, never cleared), the mark of a base he has, and the default tax.
// The statistics are the server's own count of the fights it applied.
ApplyResult UpdateStatus(ServerGameState& s, int slot, const CommandValues& c) {
    auto& me = s.doc.PlayerAt(slot);
    const auto& n = c.numbers; // status, default tax, units lost, units destroyed
    // The text field must carry the sender's own name.
    if (c.text != me.Name())
        return Refused("UPDSTAT for another player");
    if (!InRange(n[0], 0, 0xFFFF) || !InRange(n[1], 0, 100) || !InRange(n[2], 0, 0xFFFF) ||
        !InRange(n[3], 0, 0xFFFF))
        return Refused("UPDSTAT with numbers out of range");
    const auto now = me.Status();
    const auto wanted = static_cast<std::uint16_t>(n[0]);
    const std::uint16_t changeable =
        kStatusCapitulated | kStatusDeadA | kStatusDeadB | kStatusBaseEstablished;
    // The XOR holds the bits that change. Any changed bit outside the four changeable ones refuses
    // the whole update.
    if ((now ^ wanted) & ~changeable)
        return Refused("UPDSTAT changes status bits only the rules set");
    // now & ~wanted are the bits being cleared. Clearing kStatusCapitulated passes this test, so a
    // capitulation can be taken back; the dead and base marks cannot be cleared.
    if (now & ~wanted & (kStatusDeadA | kStatusDeadB | kStatusBaseEstablished))
        return Refused("UPDSTAT clears a mark that stays");
    // wanted & ~now are the bits being newly set. The base mark is set only while the seat owns a
    // base unit.
    if ((wanted & ~now & kStatusBaseEstablished) && !OwnsBase(s.doc, slot))
        return Refused("UPDSTAT claims a base the player does not have");
    me.SetStatus(wanted);
    // The default tax is stored within 0..100. Units lost and destroyed are range-checked but not
    // stored here.
    me.SetDefaultTax(static_cast<std::uint8_t>(n[1]));
    return Accepted();
}

// "UPDGRND x,y,tile": a road or farm blown up by a unit within its reach, or a neighbour of a road the
// player's bulldozer can lay next to it (the road's own command lays it, with this tile).
ApplyResult GroundUpdate(ServerGameState& s, int slot, std::string_view fields) {
    auto& doc = s.doc;
    std::array<std::int64_t, 3> n{};
    for (std::size_t i = 0; i < n.size(); ++i) {
        // The last field runs to the end of the string. "12,7,40" parses as three fields, "12,7"
        // lacks a second comma and fails, and in "12,7,40,1" the last field "40,1" fails the end
        // check of from_chars.
        const auto comma = i + 1 < n.size() ? fields.find(',') : fields.size();
        if (comma == std::string_view::npos)
            return Refused("UPDGRND malformed");
        const std::string_view field = fields.substr(0, comma);
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n[i]);
        if (field.empty() || ec != std::errc() || end != field.data() + field.size())
            return Refused("UPDGRND malformed");
        // std::min keeps remove_prefix within the string after the last field, where comma + 1 is
        // one past the end.
        fields.remove_prefix(std::min(fields.size(), comma + 1));
    }
    if (!OnMap(doc, n[0], n[1]) || !InRange(n[2], 0, 255))
        return Refused("UPDGRND off the map");
    const int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
    const auto tile = static_cast<TileCode>(n[2]);
    // A tile that already matches is accepted and changes nothing.
    if (doc.TileAt(x, y) == tile)
        return Accepted();

    const TerrainClass c = doc.TerrainClassAt(x, y);
    bool objectHere = false;
    for (const auto& o : doc.objects)
        objectHere = objectHere || (o.x == x && o.y == y);
    // The blast case needs a farm or road cell with no object at all on it.
    if ((c == TerrainClass::Farm || CountsAsRoadCell(c)) && !objectHere) {
        for (const auto& o : doc.objects) {
            // Unit types below kTypeFlag are skipped. The reach is the type's range, and at least
            // 1.
            if (o.Kind() != ObjectKind::Unit || o.owner != slot || o.type < kTypeFlag ||
                CellDistance(doc, o.x, o.y, x, y) > std::max<int>(1, UnitTypeOf(o.type).range))
                continue;
            // The cell is cleared on trial. If the result is not the sent tile, the old tile is
            // set back.
            const TileCode before = doc.TileAt(x, y);
            if (doc.ClearRoadOrFarm(x, y) != 0 && doc.TileAt(x, y) == tile)
                return Accepted();
            doc.SetTile(x, y, before);
            // ClearRoadOrFarm does not depend on which unit triggered it, so one trial is enough.
            break;
        }
    }

    // The road case looks at every cell up to two steps away on which a road could be laid,
    // folding wrapped axes as TilePatch does.
    const Unit* dozer = OwnUnitOfType(doc, slot, kTypeBulldozer);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int rx = x + dx, ry = y + dy;
            if (doc.wrapEastWest)
                rx = (rx % doc.width + doc.width) % doc.width;
            if (doc.wrapNorthSouth)
                ry = (ry % doc.height + doc.height) % doc.height;
            // (dx || dy) leaves out the cell itself, since laying a road there is BUYROAD's work.
            if ((dx || dy) && OnMap(doc, rx, ry) && CheckBuildRoad(doc, slot, dozer, rx, ry) &&
                RoadRetiles(doc, rx, ry, x, y, tile))
                return Accepted();
        }
    return Refused("UPDGRND that neither a road nor a blast makes");
}

} // namespace

// A verdict with stringId 12 would give, for example, "BUYUNIT refused by the rules (string 12)".
// A stringId of 0 adds nothing.
ApplyResult RefusedBy(std::string_view what, const Verdict& verdict) {
    std::string why = std::string(what) + " refused by the rules";
    if (verdict.stringId)
        why += " (string " + std::to_string(verdict.stringId) + ")";
    return Refused(why);
}

std::optional<ApplyResult> SeatRefusal(const ServerGameState& state, int slot) {
    // The slot is bounded by both the game's player count and kPlayerSlots before PlayerAt is
    // called.
    if (slot < 0 || slot >= state.doc.playerCount || slot >= kPlayerSlots)
        return Refused("not a player of the game");
    if (state.doc.PlayerAt(slot).IsDead())
        return Refused("a dead player's");
    if (state.winner >= 0)
        return Refused("the game is over");
    return std::nullopt;
}

// The bounds are not wrapped. The 64-bit parameters let unchecked command numbers be tested before
// they are narrowed.
bool OnMap(const CCorvane95Map& map, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < map.width && y < map.height;
}

bool InRange(std::int64_t v, std::int64_t lowest, std::int64_t highest) {
    return v >= lowest && v <= highest;
}

// The first match in list order is returned. With a negative x, any cell is accepted and y is
// ignored.
Unit* OwnUnitOfType(const CCorvane95Doc& doc, int slot, int type, int x, int y) {
    for (auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.owner == slot && o.type == type &&
            (x < 0 || (o.x == x && o.y == y)))
            return static_cast<Unit*>(&o);
    return nullptr;
}

ApplyResult TakeLine(ServerGameState& s, int slot, std::string_view line) {
    // The seat check guards every line, UPDGRND included.
    if (auto refusal = SeatRefusal(s, slot))
        return *refusal;
    // UPDGRND is not parsed as a catalogue command. substr(8) drops the 8 characters of "UPDGRND
    // ".
    if (line.starts_with("UPDGRND "))
        return GroundUpdate(s, slot, line.substr(8));
    const auto c = ParseCommand(line);
    if (!c)
        return Refused("not a command of the game");
    switch (c->id) {
    case Cmd::EstablishCity:
        return EstablishCity(s, slot, *c);
    case Cmd::EstablishMine:
        return EstablishMine(s, slot, *c);
    case Cmd::BuyUnit:
        return BuyUnit(s, slot, *c);
    case Cmd::BuyRoad:
        return BuyRoad(s, slot, *c);
    case Cmd::BuyBank:
    case Cmd::BuyFort: {
        // A bank and a fort share one path. The city can be null and is passed to the check as it
        // is.
        City* city = AsCity(FindFor(s, slot, c->numbers[0]));
        const bool bank = c->id == Cmd::BuyBank;
        if (auto v = bank ? CheckBuyBank(s.doc, slot, city) : CheckBuyFort(s.doc, slot, city); !v)
            return RefusedBy(SpecOf(c->id).name, v);
        if (bank)
            ApplyBuyBank(s.doc, slot, *city);
        else
            ApplyBuyFort(s.doc, slot, *city);
        return Accepted();
    }
    case Cmd::BuyFarm:
        return BuyFarm(s, slot, *c);
    case Cmd::BuyFact:
        return BuyFactory(s, slot, *c);
    case Cmd::BuyUniv:
        return BuyResearch(s, slot, *c);
    case Cmd::BuyRadar:
        if (auto v = CheckBuyRadar(s.doc, slot); !v)
            return RefusedBy("BUYRADAR", v);
        ApplyBuyRadar(s.doc, slot);
        return Accepted();
    case Cmd::University:
        return University(s, slot, *c);
    case Cmd::SellUnit:
        return SellUnit(s, slot, *c);
    case Cmd::SellOre:
        return SellOre(s, slot, *c);
    case Cmd::Treasure:
        return Treasure(s, slot, *c);
    case Cmd::UndoMove:
        return UndoMove(s, slot, *c);
    case Cmd::Attack:
        return Attack(s, slot, *c);
    case Cmd::LoadTruck:
    case Cmd::UnloadTruck:
    case Cmd::AssignTruck:
        return Truck(s, slot, *c);
    case Cmd::Invade:
        return Invade(s, slot, *c);
    case Cmd::Kill: {
        ApplyResult result;
        // The names Kill returns are not used here; only the result it fills is passed on.
        Kill(s, slot, c->text, result);
        return result;
    }
    case Cmd::DeclareWar:
        return DeclareWar(s, slot, *c);
    case Cmd::OfferPeace:
    case Cmd::AcceptPeace:
    case Cmd::RejectPeace:
    case Cmd::AckPeace:
        return Diplomacy(s, slot, *c);
    case Cmd::UpdStat:
        return UpdateStatus(s, slot, *c);
    // Count is no real command and falls through to the refusal.
    case Cmd::Count:
        break;
    }
    return Refused("not a command of the game");
}

} // namespace corvane::referee
