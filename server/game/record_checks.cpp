// Object records a client sends: what of an own city, mine or unit its owner may change by a record, a
// unit's way to a new cell with the moves it had, a new base, and the cities and mines that change hands
// by a record (a captured mine, an ally's city or mine taken over).
#include "server/game/referee.h"

#include "base/errors.h"
#include "game/model/game_options.h"
#include "game/model/object_fields.h"
#include "game/model/unit_types.h"
#include "game/rules/base_rules.h"
#include "game/rules/conquest.h"
#include "game/rules/movement.h"
#include "game/rules/path_finding.h"
#include "game/rules/record_rules.h"
#include "protocol/object_records.h"

#include <algorithm>

namespace corvane::referee {
namespace {

constexpr std::uint8_t kHoldFlag = 0x01;

// The path search's time guard never runs out here: the server's answer must not hang on the clock.
class StoppedTicks final : public TickSource {
public:
    std::uint64_t Milliseconds() override { return 0; }
};

// A detached copy of an object's fields (id 0, a city's name ended inside its field), for comparing.
std::unique_ptr<GameObject> Copy(const GameObject& o) {
    std::array<std::uint8_t, kLargestFieldBytes> bytes{};
    PutObjectFields(o, bytes);
    auto copy = MakeObject(o.Kind());
    GetObjectFields(*copy, std::span<const std::uint8_t>(bytes).first(ObjectFieldBytes(o.Kind())));
    copy->id = 0;
    if (copy->Kind() == ObjectKind::City)
        static_cast<City&>(*copy).name.back() = 0;
    return copy;
}

bool SameFields(const GameObject& a, const GameObject& b) {
    std::array<std::uint8_t, kLargestFieldBytes> x{}, y{};
    PutObjectFields(*Copy(a), x);
    PutObjectFields(*Copy(b), y);
    return x == y;
}

bool IsPlaceable(const CCorvane95Doc& doc, int slot, const Unit& u) {
    if (u.carrier == 0 || UnitTypeOf(u.type).speed != 0 || u.type < kTypeFlag)
        return false;
    for (const auto& o : doc.objects)
        if (o.owner == slot && o.x == u.x && o.y == u.y && o.type <= kLastStructure)
            return true;
    return false;
}

// Where a unit's way to a cell leaves it: every step as the rules check and price it, from the unit's
// cell over the route the path search finds (a single step when the cell is next door).
struct Walk {
    bool ok = false;
    std::string why;
    std::uint8_t moves = 0;
    std::uint16_t carrier = 0;
};

Walk CheckWalk(const CCorvane95Doc& doc, int slot, const Unit& unit, int x, int y) {
    std::vector<Cell> cells;
    if (AreNeighbours(doc, unit.x, unit.y, x, y)) {
        cells.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    } else {
        OccupancyGrid grid;
        grid.Rebuild(doc, slot);
        PathFinder finder;
        StoppedTicks ticks;
        const auto path = finder.Find(doc, grid, unit, x, y, ticks);
        if (!path)
            return {false, "no route to the cell", 0, 0};
        cells = path->cells;
    }
    Unit probe;
    probe.id = unit.id;
    probe.type = unit.type;
    probe.owner = unit.owner;
    probe.x = unit.x;
    probe.y = unit.y;
    probe.strength = unit.strength;
    probe.moves = unit.moves;
    probe.level = unit.level;
    probe.carrier = unit.carrier;
    for (const Cell& c : cells) {
        const StepCheck step = CheckStep(doc, slot, probe, c.x, c.y);
        if (!step.verdict)
            return {false, step.noMovesLeft ? "a step without moves left" : "a step the rules refuse", 0, 0};
        if (step.kind != StepKind::Walk && step.kind != StepKind::IntoStructure &&
            step.kind != StepKind::Board)
            return {false, "a step that is an attack or no step", 0, 0};
        const int cost = step.kind == StepKind::Walk ? StepCost(probe.type, doc.TerrainClassAt(c.x, c.y)) : 1;
        probe.moves = static_cast<std::uint8_t>(std::max(probe.moves - cost, 10));
        probe.carrier = step.kind == StepKind::Board ? step.targetId : 0;
        probe.x = c.x;
        probe.y = c.y;
    }
    return {true, {}, probe.moves, probe.carrier};
}

void RememberStep(ServerGameState& s, int slot, const Unit& u) {
    s.seats[static_cast<std::size_t>(slot)].undo = UndoMemory{u.id, u.x, u.y, u.moves, u.carrier};
}

// A cell the seat took, which this unit may enter at no cost.
std::optional<std::size_t> AdvanceFor(const ServerGameState& s, int slot, const Unit& u, int x, int y) {
    const auto& advances = s.seats[static_cast<std::size_t>(slot)].advances;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        const Advance& a = advances[i];
        if (a.x == x && a.y == y && (a.unitId == u.id || a.unitId == 0) &&
            AreNeighbours(s.doc, u.x, u.y, x, y))
            return i;
    }
    return std::nullopt;
}

// An own unit: its type, level (a truck's cargo) and marks other than holding are the rules'; its
// strength and moves only fall; a new cell must be reachable with the moves it had (or be a cell it
// just took), and its carrier must be the one the way leaves it with.
ApplyResult UnitRecord(ServerGameState& s, int slot, Unit& unit, const Unit& in) {
    auto& doc = s.doc;
    if (in.type != unit.type || in.level != unit.level)
        return Refused("unit record changes the type or level");
    if (in.strength > unit.strength)
        return Refused("unit record raises the strength");
    if ((in.unitFlags ^ unit.unitFlags) & ~kHoldFlag)
        return Refused("unit record changes marks other than holding");

    if (in.x == unit.x && in.y == unit.y) {
        // Only a unit that cannot walk leaves its transport where it stands: put down on its structure,
        // with its moves spent.
        const bool placed = in.carrier != unit.carrier;
        if (placed && (in.carrier != 0 || !IsPlaceable(doc, slot, unit)))
            return Refused("unit record changes the carrier in place");
        if (in.moves > (placed ? 10 : unit.moves))
            return Refused("unit record raises the moves");
        if (placed) {
            StepCheck place;
            place.kind = StepKind::Place;
            ApplyStep(doc, slot, unit, unit.x, unit.y, place);
        }
    } else {
        if (!OnMap(doc, in.x, in.y))
            return Refused("unit record off the map");
        auto& advances = s.seats[static_cast<std::size_t>(slot)].advances;
        if (const auto advance = AdvanceFor(s, slot, unit, in.x, in.y)) {
            if (in.carrier != 0 || in.moves > unit.moves)
                return Refused("unit record enters a taken cell otherwise than the rules do");
            advances.erase(advances.begin() + static_cast<std::ptrdiff_t>(*advance));
        } else {
            const Walk walk = CheckWalk(doc, slot, unit, in.x, in.y);
            if (!walk.ok)
                return Refused("unit record moves the unit by " + walk.why);
            if (in.carrier != walk.carrier || in.moves > walk.moves)
                return Refused("unit record ends its way with other moves or carrier than the rules");
        }
        RememberStep(s, slot, unit);
        unit.carrier = in.carrier;
        ApplyMoveUnitTo(doc, unit, in.x, in.y);
    }
    unit.moves = in.moves;
    unit.strength = in.strength;
    unit.unitFlags = in.unitFlags;
    doc.ObjectChanged(unit);
    return Accepted();
}

// An own city: its owner names it, sets its tax rate and marks the rate fixed; the rest is the rules'.
// The client sends each city as its turn start steps it, before the universities deliver, so a city
// whose research the server's copy of that turn start completed may still show its university at work.
ApplyResult CityRecord(ServerGameState& s, int slot, City& city, const City& in) {
    if (in.taxRate > 100)
        return Refused("city record with a tax rate above 100");
    const auto fixed =
        static_cast<std::uint8_t>((city.cityFlags & ~kCityFixedTax) | (in.cityFlags & kCityFixedTax));
    auto expected = Copy(city);
    auto& e = static_cast<City&>(*expected);
    e.name = in.name;
    e.taxRate = in.taxRate;
    e.cityFlags = fixed;
    constexpr std::uint8_t kResearchMarks = kCityUniversity | kCityTechnology;
    for (const ResearchMemory& r : s.seats[static_cast<std::size_t>(slot)].research)
        if (r.cityId == city.id)
            e.cityFlags =
                static_cast<std::uint8_t>((e.cityFlags & ~kResearchMarks) | (in.cityFlags & kResearchMarks));
    if (!SameFields(e, in))
        return Refused("city record changes more than the name, the tax rate and its fixed mark");
    city.name = in.name;
    city.name.back() = 0;
    city.taxRate = in.taxRate;
    city.cityFlags = fixed;
    s.doc.ObjectChanged(city);
    return Accepted();
}

// A city or mine of another player that the record hands to the sender: a mine his infantry captures,
// or a city or mine of an ally next to his unit. Nothing else of it may change.
ApplyResult TakenByRecord(ServerGameState& s, int slot, GameObject& target, const GameObject& in) {
    auto& doc = s.doc;
    if (in.owner != slot || target.owner >= kPlayerSlots)
        return Refused("record for another player's object");
    auto expected = Copy(target);
    expected->owner = static_cast<std::uint8_t>(slot);
    const bool ally = doc.PlayerAt(slot).RelationTo(target.owner) == Relation::Allied;
    if (ally) {
        if (auto v = CheckTakeOverFromAlly(doc, slot, target); !v)
            return RefusedBy("record taking over an ally's", v);
        if (target.Kind() == ObjectKind::City && (doc.gameOptions & game_options::kAllyTakesNoUniversity))
            static_cast<City&>(*expected).cityFlags &= static_cast<std::uint8_t>(~kCityUniversity);
    } else {
        if (target.Kind() != ObjectKind::Mine)
            return Refused("record taking a city without invading it");
        const auto& mine = static_cast<const Mine&>(target);
        if (DeclarationBeforeAttack(doc, slot, target.owner) != Declaration::None ||
            !CheckCaptureMine(doc, slot, mine) || !InfantryPlans(doc, slot, mine, AttackKind::CaptureMine))
            return Refused("record capturing a mine the rules do not let the player take");
    }
    if (!SameFields(*expected, in))
        return Refused("record of a taken object changes more than its owner");
    if (ally)
        ApplyTakeOverFromAlly(doc, slot, target);
    else
        ApplyCaptureMine(doc, slot, static_cast<Mine&>(target));
    GrantAdvance(s, slot, 0, target.x, target.y);
    return Accepted();
}

// The base a player founds arrives as its record: a fresh base on a cell that takes one.
ApplyResult NewBase(ServerGameState& s, int slot, std::uint16_t clientId, const Unit& in) {
    auto& doc = s.doc;
    if (in.owner != slot || !OnMap(doc, in.x, in.y))
        return Refused("base record for another player or off the map");
    if (auto v = CheckEstablishBase(doc, slot, in.x, in.y); !v)
        return RefusedBy("base record", v);
    if (in.strength != 8 || in.moves != FreshMoves(kTypeBase) || in.level != 0 || in.carrier != 0 ||
        in.unitFlags != 0)
        return Refused("base record of no fresh base");
    const auto id = TakeNewId(s, slot, clientId);
    if (!id)
        return Refused("base record without a usable id");
    ApplyEstablishBase(doc, slot, in.x, in.y, *id);
    return Accepted();
}

} // namespace

ApplyResult TakeRecord(ServerGameState& s, int slot, std::span<const std::uint8_t> record) {
    if (auto refusal = SeatRefusal(s, slot))
        return *refusal;
    RecordFields head{};
    try {
        head = ReadRecordHeader(record);
    } catch (const FormatError& e) {
        return Refused(e.what());
    }
    auto in = MakeObject(head.kind);
    GetObjectFields(*in, record.subspan(kRecordHeaderSize, ObjectFieldBytes(head.kind)));
    if (in->Kind() == ObjectKind::City)
        static_cast<City&>(*in).name.back() = 0;
    if (in->Kind() == ObjectKind::Unit) {
        auto& u = static_cast<Unit&>(*in);
        if (u.carrier != 0) {
            u.carrier = ServerId(s, slot, u.carrier);
            if (u.carrier == 0)
                return Refused("unit record with a carrier out of range");
        }
    }

    auto& doc = s.doc;
    const std::uint16_t id = ServerId(s, slot, head.id);
    GameObject* existing = id ? doc.objects.FindById(id) : nullptr;
    const bool ownBase = existing && existing->owner == slot && existing->Kind() == ObjectKind::Unit &&
                         existing->type == kTypeBase;
    if (in->Kind() == ObjectKind::Unit && in->type == kTypeBase && !ownBase)
        return NewBase(s, slot, head.id, static_cast<const Unit&>(*in));
    if (!existing) {
        // The last records of a unit that fell and of a ghost town arrive after the rules removed them:
        // there is nothing left to change.
        const bool fallen = in->Kind() == ObjectKind::Unit && in->strength == 0;
        const bool ghost = in->Kind() == ObjectKind::City && static_cast<const City&>(*in).population < 90;
        if (fallen || ghost)
            return Accepted();
        return Refused("record for an object the game does not have");
    }
    if (existing->Kind() != head.kind)
        return Refused("record of another kind than its object");
    if (existing->owner != slot && head.kind != ObjectKind::Unit)
        return TakenByRecord(s, slot, *existing, *in);
    if (auto v = CheckObjectRecord(doc, slot, head.kind, id, head.owner); !v)
        return RefusedBy("record", v);

    switch (head.kind) {
    case ObjectKind::City:
        return CityRecord(s, slot, static_cast<City&>(*existing), static_cast<const City&>(*in));
    case ObjectKind::Mine:
        // Nothing of a mine changes by its record: its stock and marks follow the commands.
        if (!SameFields(*existing, *in))
            return Refused("mine record changes what only commands change");
        return Accepted();
    case ObjectKind::Unit:
        break;
    }
    return UnitRecord(s, slot, static_cast<Unit&>(*existing), static_cast<const Unit&>(*in));
}

} // namespace corvane::referee
