// The rule context: the player, money, the ports, and the helpers every rule file shares.
#include "game/play/rule_context.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "game/model/unit_types.h"

#include <cstdlib>
#include <stdexcept>

namespace corvane {

// The context only keeps references to the document and the report port, so both must outlive it.
RuleContext::RuleContext(CCorvane95Doc& d, ReportPort& r, RuleOptions o) : doc(d), reports(r), options(o) {}

int RuleContext::Player() const {
    if (doc.localPlayer >= kPlayerSlots)
        throw std::logic_error("the game has no local player");
    return doc.localPlayer;
}

bool RuleContext::CanAfford(int price) const {
    // The money rule keeps 25 in reserve: with 100, a price of 75 passes and 76 fails. An
    // automated player can always afford.
    return !Interactive() || Me().Money() - 25 >= price;
}

void RuleContext::Earn(int amount) {
    if (amount == 0)
        return;
    Me().SetMoney(Me().Money() + amount);
    // The money notice goes through the document's user port. A zero amount sends none.
    doc.User().MoneyChanged();
}

void RuleContext::Message(int id, const std::vector<std::string>& args) {
    if (Interactive())
        doc.User().ShowMessage(id, args);
}

void RuleContext::Status(int id, const std::vector<std::string>& args) {
    if (Interactive())
        doc.User().ShowStatus(id, args);
}

void RuleContext::StatusText(const std::string& text) {
    if (Interactive())
        doc.User().ShowStatusText(text);
}

void RuleContext::Sound(const char* file) {
    if (Interactive())
        doc.User().PlaySound(file);
}

void RuleContext::Tip(int id, const std::vector<std::string>& args) {
    if (options.tips)
        Message(id, args);
}

void RuleContext::Dialog(const DialogRequest& request) {
    if (Interactive())
        doc.User().OpenDialog(request);
}

bool RuleContext::Ask(int id, const std::vector<std::string>& args) {
    return !Interactive() || doc.User().Ask(id, args);
}

// A notice kind other than Message or Status shows no text, but the sound still plays.
void RuleContext::Refuse(const Verdict& verdict) {
    if (verdict.allowed)
        return;
    if (verdict.notice == Notice::Message)
        Message(verdict.stringId, verdict.args);
    else if (verdict.notice == Notice::Status)
        Status(verdict.stringId, verdict.args);
    if (verdict.sound)
        Sound(verdict.sound);
}

// Unlike the session's Command, this only sends the line and tells no windows of any change.
void RuleContext::Command(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text) {
    if (Online())
        doc.Link().SendLine(FormatCommand(id, numbers, text));
}

void RuleContext::SendStatus() {
    const auto& me = Me();
    Command(Cmd::UpdStat, {me.Status(), me.DefaultTax(), me.UnitsLost(), me.UnitsDestroyed()}, me.Name());
}

void RuleContext::Report(int player, const std::string& line) {
    // A slot outside 0..kPlayerSlots-1 gives no report.
    if (player >= 0 && player < kPlayerSlots)
        reports.Report(doc.players[static_cast<std::size_t>(player)].Name(), line);
}

void RuleContext::ReportAll(const std::string& line) {
    reports.Report(kAllPlayers, line);
}

Unit* RuleContext::FindUnit(std::uint16_t id) const {
    GameObject* o = Find(id);
    return o && o->Kind() == ObjectKind::Unit ? static_cast<Unit*>(o) : nullptr;
}

std::string RuleContext::UnitName(int type) const {
    return Cp1252ToUtf8(doc.UnitName(type));
}

// The structure types 0..9 are split into city and mine sets, and type 3 belongs to neither.
bool IsCityType(int type) {
    return type == 1 || type == 4 || type == 5 || type == 6 || type == 9;
}
bool IsMineType(int type) {
    return type == 0 || type == 2 || type == 7 || type == 8;
}
bool IsStructureType(int type) {
    return type >= 0 && type <= 9;
}
// The army, navy and air force ranges leave type 36 in none of them.
bool IsArmy(int type) {
    return type >= 10 && type <= 29;
}
bool IsNavy(int type) {
    return type >= 30 && type <= 35;
}
bool IsAirForce(int type) {
    return type >= 37 && type <= 43;
}
bool IsTransport(int type) {
    return type == 15 || type == 31 || type == 38;
}
bool IsInfantry(int type) {
    return type == 11 || type == 12 || type == 17 || type == 20;
}
// Only the three types IsTransport accepts carry anything. Every other type has capacity 0.
int TransportCapacity(int type) {
    switch (type) {
    case 15:
        return 3;
    case 31:
        return 8;
    case 38:
        return 5;
    default:
        return 0;
    }
}

// On a wrapping axis the shorter way round counts. With size 64, a = 1 and b = 62, the difference
// 61 becomes min(61, 3) = 3.
int AxisDistance(int a, int b, int size, bool wraps) {
    int d = std::abs(a - b);
    if (wraps && size > 0)
        d = std::min(d, size - d);
    return d;
}

// The larger of the two axis distances is the result, so a diagonal step counts as one cell.
int CellDistance(const CCorvane95Map& map, int x0, int y0, int x1, int y1) {
    return std::max(AxisDistance(x0, x1, map.width, map.wrapEastWest),
                    AxisDistance(y0, y1, map.height, map.wrapNorthSouth));
}

// Structures get 10 moves, a unit of speed 0 gets 12, and any other unit gets speed + 10; speed 3
// gives 13.
std::uint8_t FreshMoves(int type) {
    if (type <= 9)
        return 10;
    const int speed = UnitTypeOf(type).speed;
    return U8(speed == 0 ? 12 : speed + 10);
}

std::vector<Unit*> PassengersOf(const CCorvane95Doc& doc, std::uint16_t transportId, bool nested) {
    std::vector<Unit*> found;
    // Id 0 returns no passengers at once. Otherwise it would match the carrier field of every unit
    // that rides on nothing.
    if (transportId == 0)
        return found;
    // The seen set keeps each unit from being listed twice, and stops a loop of carrier ids from
    // running forever. When nested is false, only the transport's direct passengers are collected.
    std::unordered_set<std::uint16_t> seen{transportId};
    std::vector<std::uint16_t> carriers{transportId};
    while (!carriers.empty()) {
        const std::uint16_t c = carriers.back();
        carriers.pop_back();
        for (auto& o : doc.objects) {
            if (o.Kind() != ObjectKind::Unit || static_cast<Unit&>(o).carrier != c || seen.contains(o.id))
                continue;
            seen.insert(o.id);
            found.push_back(static_cast<Unit*>(&o));
            if (nested)
                carriers.push_back(o.id);
        }
    }
    return found;
}

// A new unit starts with strength 8 and fresh moves. Type, owner and position are narrowed with U8
// before the document adds the unit under the given id.
Unit& CreateUnit(CCorvane95Doc& doc, int owner, int type, int x, int y, std::uint16_t id) {
    auto unit = std::make_unique<Unit>();
    unit->type = U8(type);
    unit->owner = U8(owner);
    unit->x = U8(x);
    unit->y = U8(y);
    unit->strength = 8;
    unit->moves = FreshMoves(type);
    return static_cast<Unit&>(*doc.AddObject(std::move(unit), id));
}

} // namespace corvane
