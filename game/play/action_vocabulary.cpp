// The action vocabulary: parsing, formatting and applying action lines.
#include "game/play/action_vocabulary.h"

#include "game/model/unit_types.h"
#include "game/play/attack_commands.h"
#include "game/play/base_commands.h"
#include "game/play/diplomacy_commands.h"
#include "game/play/mine_commands.h"
#include "game/play/movement_commands.h"
#include "game/play/next_unit.h"
#include "game/play/record_sending.h"
#include "game/play/road_commands.h"
#include "game/play/route_commands.h"
#include "game/play/rule_sounds.h"
#include "game/play/turn_start.h"
#include "game/rules/attack.h"
#include "game/rules/base_rules.h"
#include "game/rules/diplomacy_rules.h"
#include "game/rules/mine_rules.h"
#include "game/rules/movement.h"
#include "game/rules/path_finding.h"
#include "game/rules/turn_rules.h"
#include "protocol/object_records.h"

#include <array>
#include <charconv>
#include <sstream>

namespace corvane {
namespace {

// Argument words: X,Y a cell; [..] optional (only at the end); DIR a direction; FIELD a research field;
// every other word a whole number.
struct VerbSpec {
    // Matched exactly against the first word of a line.
    Verb verb;
    const char* name;
    // The argument pattern, split into words the same way by ParseAction, FormatAction and the
    // help text.
    const char* args;
    const char* help;
};

// Entries must stay in the order of the Verb enumerators, because SpecOf indexes this array by the
// verb's value.
constexpr std::array kVerbs{
    VerbSpec{Verb::Cursor, "cursor", "X,Y", "put the cursor on cell X,Y (cells count from 0)"},
    VerbSpec{Verb::Move, "move", "DIR",
             "a direction key: the cursor moves one cell; a selected unit steps there (a refused step "
             "puts the cursor back); in attack or goto mode the cursor stays within reach"},
    VerbSpec{Verb::Select, "select", "[ID]", "select own unit ID, or an own unit on the cursor cell"},
    VerbSpec{Verb::Escape, "escape", "", "drop the selection and leave attack and goto mode"},
    VerbSpec{Verb::Enter, "enter", "",
             "Enter on the cursor cell: attacks in attack mode, routes in goto mode, puts a selected "
             "unit down (a transport hands over to a passenger), else selects what stands there"},
    VerbSpec{Verb::Step, "step", "DIR", "the selected unit steps one cell; the cursor follows it"},
    VerbSpec{Verb::GoTo, "goto", "X,Y", "\"Geh zu\": the selected unit walks its cheapest route to X,Y"},
    VerbSpec{Verb::Next, "next", "", "select the next own unit that can still move"},
    VerbSpec{Verb::Stay, "stay", "", "\"Hier bleiben\": the selected unit ends its moves"},
    VerbSpec{Verb::Hold, "hold", "", "\"Position halten\": toggle the selected unit's hold mark"},
    VerbSpec{Verb::Sell, "sell", "", "sell the selected unit"},
    VerbSpec{Verb::Undo, "undo", "", "\"Rückgängig\": take back the last step"},
    VerbSpec{Verb::AttackMode, "attackmode", "", "toggle attack mode for the selected unit"},
    VerbSpec{Verb::Attack, "attack", "X,Y",
             "attack cell X,Y with the selected unit (attack mode and Enter); on a road, path, bridge "
             "or farm without enemies, blow it up"},
    VerbSpec{Verb::Base, "base", "",
             "\"Basis\": found the base on the cursor cell, or show the next own base"},
    VerbSpec{Verb::Buy, "buy", "TYPE [X,Y]",
             "buy a unit of TYPE on X,Y (default: the cursor cell): an own base, a city with an arms "
             "factory, or a city that discovered the type"},
    VerbSpec{Verb::Flag, "flag", "", "post a flag on the cursor cell (a bulldozer selected)"},
    VerbSpec{Verb::Road, "road", "", "build a road on the cursor cell (a bulldozer selected)"},
    VerbSpec{Verb::Radar, "radar", "", "buy the radar"},
    VerbSpec{Verb::Bank, "bank", "CITY", "buy a bank for city CITY"},
    VerbSpec{Verb::Fort, "fort", "CITY", "fortify city CITY, or repair its damaged fort"},
    VerbSpec{Verb::Factory, "factory", "CITY", "buy an arms factory for city CITY"},
    VerbSpec{Verb::Farm, "farm", "CITY", "buy a farm next to city CITY"},
    VerbSpec{Verb::Research, "research", "CITY FIELD",
             "let the university of city CITY work on FIELD (army, navy or air)"},
    VerbSpec{Verb::BuyDiscovered, "discovered", "CITY", "buy the unit type that city CITY discovered"},
    VerbSpec{Verb::Tax, "tax", "CITY RATE", "set the tax rate of city CITY to RATE percent (0-100)"},
    VerbSpec{Verb::MineFactory, "minefactory", "MINE", "buy a factory for mine MINE"},
    VerbSpec{Verb::Load, "load", "MINE TRUCK", "load truck TRUCK at mine MINE"},
    VerbSpec{Verb::Unload, "unload", "MINE TRUCK", "unload truck TRUCK into mine MINE"},
    VerbSpec{Verb::Assign, "assign", "MINE TRUCK", "assign truck TRUCK to mine MINE for good"},
    VerbSpec{Verb::Offer, "offer", "PLAYER AMOUNT",
             "offer player PLAYER (slot 0-9) peace against $AMOUNT (0-100)"},
    VerbSpec{Verb::Accept, "accept", "PLAYER", "accept the peace that player PLAYER offers"},
    VerbSpec{Verb::Reject, "reject", "PLAYER", "reject the peace that player PLAYER offers"},
    VerbSpec{Verb::Ack, "ack", "PLAYER", "take note of a relation player PLAYER changed"},
    VerbSpec{Verb::Turn, "turn", "",
             "turn start: moves back, mines produce, research completes, relations are noted"},
    VerbSpec{Verb::Resend, "resend", "", "send every own object again (after a resumed game)"},
};

// The index is the direction number ParseAction stores, so "e" is 0 and "ne" is 7.
constexpr std::array<const char*, 8> kDirectionNames = {"e", "se", "s", "sw", "w", "nw", "n", "ne"};
// The index is the Category value, in the order army, navy, air.
constexpr std::array<const char*, 3> kFieldNames = {"army", "navy", "air"};

const VerbSpec& SpecOf(Verb v) {
    return kVerbs[static_cast<std::size_t>(v)];
}

// Splits on any whitespace; an empty or blank text gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

int Number(const std::string& word, const std::string& what) {
    int v = 0;
    // The whole word must be a decimal int: "12a" and "+3" are refused, "-3" passes, and a value
    // beyond the range of int also throws.
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size())
        throw ActionError("'" + word + "' is not a number for " + what);
    return v;
}

// ---- applying ----

Unit* SelectedOwn(PlaySession& ctx) {
    Unit* u = ctx.Selected();
    // Null both when nothing is selected and when the selection belongs to another player.
    return u && u->owner == ctx.Player() ? u : nullptr;
}

GameObject* OwnObject(PlaySession& ctx, int id, ObjectKind kind) {
    GameObject* o = ctx.Find(static_cast<std::uint16_t>(id));
    // Null unless the object exists, is of the requested kind and belongs to the local player.
    return o && o->Kind() == kind && o->owner == ctx.Player() ? o : nullptr;
}

bool InMap(const PlaySession& ctx, int x, int y) {
    return x >= 0 && y >= 0 && x < ctx.doc.width && y < ctx.doc.height;
}

void SetCursor(PlaySession& ctx, int x, int y) {
    ctx.play.cursorX = U8(x);
    ctx.play.cursorY = U8(y);
}

// One step of the selected unit toward a neighbouring cell; the cursor ends where the unit stands.
bool StepUnit(PlaySession& ctx, Unit& unit, int x, int y) {
    // The id and start cell are kept because the unit is looked up again after MoveStep rather
    // than used through the reference; a unit no longer found counts as not moved and leaves the
    // cursor where it is.
    const std::uint16_t id = unit.id;
    const int fromX = unit.x, fromY = unit.y;
    MoveStep(ctx, unit, x, y);
    Unit* u = ctx.FindUnit(id);
    const bool moved = u && (u->x != fromX || u->y != fromY);
    if (u)
        SetCursor(ctx, u->x, u->y);
    return moved;
}

bool MoveCursor(PlaySession& ctx, int direction) {
    const int oldX = ctx.play.cursorX, oldY = ctx.play.cursorY;
    // A step off the map leaves both the cursor and the selection untouched.
    const auto s = ctx.doc.StepCell(oldX, oldY, direction);
    if (!s.ok)
        return false;
    SetCursor(ctx, s.x, s.y);
    // A selection that is not the player's own is dropped once the cursor moves.
    if (ctx.play.selected && !SelectedOwn(ctx))
        ctx.play.selected = 0;
    // In attack mode the cursor may not leave the attacker's range and no unit moves; for example,
    // range 4 stops the cursor at distance 4.
    if (Unit* a = ctx.FindUnit(ctx.play.attackSource)) {
        if (CellDistance(ctx.doc, a->x, a->y, s.x, s.y) > UnitTypeOf(a->type).range) {
            SetCursor(ctx, oldX, oldY);
            return false;
        }
        return true;
    }
    if (Unit* g = ctx.FindUnit(ctx.play.gotoSource)) {
        // In goto mode the reach is moves minus 10, so a unit with 13 moves lets the cursor go 3
        // cells away.
        if (CellDistance(ctx.doc, g->x, g->y, s.x, s.y) > g->moves - 10) {
            SetCursor(ctx, oldX, oldY);
            return false;
        }
        return true;
    }
    if (Unit* u = SelectedOwn(ctx)) {
        // The cursor has come back onto the unit's own cell, so the unit does not move.
        if (u->x == s.x && u->y == s.y)
            return true;
        // The unit steps in the same direction from its own cell; if it cannot, the cursor goes
        // back to where it was.
        const auto toward = ctx.doc.StepCell(u->x, u->y, direction);
        if (!toward.ok || !StepUnit(ctx, *u, toward.x, toward.y)) {
            SetCursor(ctx, oldX, oldY);
            return false;
        }
    }
    return true;
}

bool Select(PlaySession& ctx, const Action& a) {
    Unit* pick = nullptr;
    // Given an id, only an own unit with that id qualifies.
    if (!a.numbers.empty()) {
        pick = static_cast<Unit*>(OwnObject(ctx, a.numbers[0], ObjectKind::Unit));
    } else {
        // Without an id, scans the cursor cell for an own non-structure unit with more than 10
        // moves; a unit that is not carried ends the scan, otherwise the last carried candidate
        // stays picked.
        for (auto& o : ctx.doc.objects) {
            if (o.Kind() == ObjectKind::Unit && o.owner == ctx.Player() && o.type >= kTypeFlag &&
                o.x == ctx.play.cursorX && o.y == ctx.play.cursorY && static_cast<Unit&>(o).moves > 10) {
                pick = static_cast<Unit*>(&o);
                if (static_cast<Unit&>(o).carrier == 0)
                    break;
            }
        }
    }
    // Checked again here because the id path skips the scan's conditions.
    if (!pick || pick->type < kTypeFlag || pick->moves <= 10)
        return false;
    ctx.play.selected = pick->id;
    SetCursor(ctx, pick->x, pick->y);
    return true;
}

bool Enter(PlaySession& ctx) {
    const int x = ctx.play.cursorX, y = ctx.play.cursorY;
    // Modes come first: attack mode attacks, goto mode routes, and only after that does Enter act
    // on the selection.
    if (ctx.play.attackSource)
        return AttackCell(ctx, x, y);
    if (Unit* g = ctx.FindUnit(ctx.play.gotoSource)) {
        const bool walked = GoTo(ctx, *g, x, y);
        // Goto mode stays on after a failed route so the player can pick another cell.
        if (walked)
            ctx.play.gotoSource = 0;
        return walked;
    }
    if (Unit* u = SelectedOwn(ctx)) {
        // Enter puts the selected unit down by clearing the selection.
        ctx.play.selected = 0;
        if (IsTransport(u->type)) {
            // For a transport, when the option is set, the first passenger with more than 10 moves
            // becomes the new selection.
            if (ctx.options.selectAfterStop)
                for (Unit* p : PassengersOf(ctx.doc, u->id))
                    if (p->type >= kTypeFlag && p->moves > 10) {
                        ctx.play.selected = p->id;
                        break;
                    }
        } else {
            ctx.Sound(sound::kSelect);
        }
        return true;
    }
    // An empty Select action makes Select scan the cursor cell.
    return Select(ctx, Action{Verb::Select, {}, -1, Category::Army});
}

} // namespace

Action ParseAction(std::string_view line) {
    const auto words = Words(line);
    if (words.empty())
        throw ActionError("empty action");
    const VerbSpec* spec = nullptr;
    // The names are distinct, so at most one entry matches.
    for (const auto& s : kVerbs)
        if (words[0] == s.name)
            spec = &s;
    if (!spec)
        throw ActionError("unknown action '" + words[0] + "'");
    // Numbers start empty, direction at -1 and category at army; only the pattern's words fill
    // them.
    Action action{spec->verb, {}, -1, Category::Army};
    const auto pattern = Words(spec->args);
    std::size_t w = 1;
    for (std::string token : pattern) {
        // "[ID]" is read as ID and may be missing, which is why optional words can only end the
        // pattern.
        const bool optional = token.front() == '[';
        if (optional)
            token = token.substr(1, token.size() - 2);
        // Running out of words ends parsing for an optional argument and throws for a required
        // one; for example, "buy" alone gives "buy needs TYPE".
        if (w >= words.size()) {
            if (optional)
                break;
            throw ActionError(std::string(spec->name) + " needs " + token);
        }
        const std::string& word = words[w++];
        if (token == "X,Y") {
            // Splits at the first comma: "12,7" adds 12 and 7, while "12,7,3" fails because "7,3"
            // is not a number.
            const auto comma = word.find(',');
            if (comma == std::string::npos)
                throw ActionError("'" + word + "' is not a cell X,Y");
            action.numbers.push_back(Number(word.substr(0, comma), "X"));
            action.numbers.push_back(Number(word.substr(comma + 1), "Y"));
        } else if (token == "DIR") {
            // The direction stays -1 when no name matches, and the next check turns that into an
            // error.
            for (std::size_t d = 0; d < kDirectionNames.size(); ++d)
                if (word == kDirectionNames[d])
                    action.direction = static_cast<int>(d);
            if (action.direction < 0)
                throw ActionError("'" + word + "' is not a direction (n ne e se s sw w nw)");
        } else if (token == "FIELD") {
            std::size_t f = 0;
            while (f < kFieldNames.size() && word != kFieldNames[f])
                ++f;
            if (f == kFieldNames.size())
                throw ActionError("'" + word + "' is not a research field (army navy air)");
            // f is the index of the matching name, which equals the Category value.
            action.category = static_cast<Category>(f);
        } else {
            // Any other word, such as TYPE or CITY, becomes one number and uses the token's name
            // in the error.
            action.numbers.push_back(Number(word, token));
        }
    }
    // "buy 22 5,6" fills numbers with 22, 5 and 6 and uses every word; a fourth word would throw
    // here.
    if (w != words.size())
        throw ActionError(std::string("too many words for ") + spec->name);
    return action;
}

std::string FormatAction(const Action& action) {
    // Walks the same pattern as ParseAction and stops at the first argument whose numbers are
    // missing, so buy with numbers {22} gives "buy 22" and the optional cell is left out.
    const VerbSpec& spec = SpecOf(action.verb);
    std::string line = spec.name;
    std::size_t n = 0;
    for (std::string token : Words(spec.args)) {
        if (token.front() == '[')
            token = token.substr(1, token.size() - 2);
        if (token == "DIR") {
            line += ' ';
            // Masking with 7 keeps the index inside the eight names.
            line += kDirectionNames[static_cast<std::size_t>(action.direction & 7)];
        } else if (token == "FIELD") {
            line += ' ';
            line += kFieldNames[static_cast<std::size_t>(action.category)];
        } else if (token == "X,Y") {
            if (n + 2 > action.numbers.size())
                break;
            line += ' ';
            line += std::to_string(action.numbers[n]);
            line += ',';
            line += std::to_string(action.numbers[n + 1]);
            n += 2;
        } else {
            if (n >= action.numbers.size())
                break;
            line += ' ';
            line += std::to_string(action.numbers[n++]);
        }
    }
    return line;
}

bool ApplyAction(PlaySession& ctx, const Action& a) {
    // num does not check its index: numbers must hold as many values as the verb's pattern needs,
    // as ParseAction supplies them.
    auto num = [&](std::size_t i) { return a.numbers[i]; };
    switch (a.verb) {
    case Verb::Cursor:
        if (!InMap(ctx, num(0), num(1)))
            return false;
        SetCursor(ctx, num(0), num(1));
        return true;
    case Verb::Move:
        return MoveCursor(ctx, a.direction);
    case Verb::Select:
        return Select(ctx, a);
    case Verb::Escape:
        ctx.play.ClearModes();
        return true;
    case Verb::Enter:
        return Enter(ctx);
    case Verb::Step: {
        Unit* u = SelectedOwn(ctx);
        if (!u)
            return false;
        const auto s = ctx.doc.StepCell(u->x, u->y, a.direction);
        return s.ok && StepUnit(ctx, *u, s.x, s.y);
    }
    case Verb::GoTo: {
        Unit* u = SelectedOwn(ctx);
        if (!u || !InMap(ctx, num(0), num(1)))
            return false;
        // The cursor moves to the target before routing, whether or not the route succeeds.
        SetCursor(ctx, num(0), num(1));
        return GoTo(ctx, *u, num(0), num(1));
    }
    case Verb::Next:
        return NextUnit(ctx) != nullptr;
    case Verb::Stay:
    case Verb::Hold:
    case Verb::Sell: {
        Unit* u = SelectedOwn(ctx);
        if (!u)
            return false;
        // Stay and Hold always report success; Sell reports whatever SellUnit returns.
        if (a.verb == Verb::Stay)
            Stay(ctx, *u);
        else if (a.verb == Verb::Hold)
            Hold(ctx, *u);
        else
            return SellUnit(ctx, *u);
        return true;
    }
    case Verb::Undo:
        return Undo(ctx);
    case Verb::AttackMode:
        ToggleAttackMode(ctx);
        return true;
    case Verb::Attack: {
        if (!InMap(ctx, num(0), num(1)))
            return false;
        // Turns attack mode on when it is off; ToggleAttackMode can only fail here when there is
        // no own selected unit.
        if (!ctx.play.attackSource && !ToggleAttackMode(ctx))
            return false;
        SetCursor(ctx, num(0), num(1));
        return AttackCell(ctx, num(0), num(1));
    }
    case Verb::Base:
        return EstablishBase(ctx);
    case Verb::Buy: {
        // More than two numbers means the optional X,Y was given after TYPE; otherwise the cursor
        // cell is used.
        const int x = a.numbers.size() > 2 ? num(1) : ctx.play.cursorX;
        const int y = a.numbers.size() > 2 ? num(2) : ctx.play.cursorY;
        return InMap(ctx, x, y) && BuyUnit(ctx, num(0), x, y) != nullptr;
    }
    case Verb::Flag:
        return PostFlag(ctx) != nullptr;
    case Verb::Road:
        return BuildRoad(ctx);
    case Verb::Radar:
        return BuyRadar(ctx);
    case Verb::Bank:
    case Verb::Fort:
    case Verb::Factory:
    case Verb::Farm:
    case Verb::Research:
    case Verb::BuyDiscovered:
    case Verb::Tax: {
        // All the city verbs share one ownership check on the city id before dispatching.
        auto* city = static_cast<City*>(OwnObject(ctx, num(0), ObjectKind::City));
        if (!city)
            return false;
        switch (a.verb) {
        case Verb::Bank:
            return BuyBank(ctx, *city);
        case Verb::Fort:
            return BuyFort(ctx, *city);
        case Verb::Factory:
            return BuyFactory(ctx, *city);
        case Verb::Farm:
            return BuyFarm(ctx, *city);
        case Verb::Research:
            return BuyResearch(ctx, *city, a.category);
        case Verb::Tax:
            // Keeps the city's name and its fixed-tax flag and changes only the rate.
            return ChangeCity(ctx, *city, city->Name(), num(1), city->cityFlags & kCityFixedTax);
        default:
            return BuyDiscoveredUnit(ctx, *city);
        }
    }
    case Verb::MineFactory: {
        auto* mine = static_cast<Mine*>(OwnObject(ctx, num(0), ObjectKind::Mine));
        return mine && BuyMineFactory(ctx, *mine);
    }
    case Verb::Load:
    case Verb::Unload:
    case Verb::Assign: {
        // The mine and the truck must both be own objects of the right kind, or nothing is
        // applied.
        auto* mine = static_cast<Mine*>(OwnObject(ctx, num(0), ObjectKind::Mine));
        auto* truck = static_cast<Unit*>(OwnObject(ctx, num(1), ObjectKind::Unit));
        if (!mine || !truck)
            return false;
        if (a.verb == Verb::Load)
            return LoadTruck(ctx, *mine, *truck);
        if (a.verb == Verb::Unload)
            return UnloadTruck(ctx, *mine, *truck);
        return AssignTruck(ctx, *mine, *truck);
    }
    case Verb::Offer:
        return OfferPeace(ctx, num(0), num(1));
    case Verb::Accept:
        return AcceptPeace(ctx, num(0));
    case Verb::Reject:
        return RejectPeace(ctx, num(0));
    case Verb::Ack:
        return Acknowledge(ctx, num(0));
    case Verb::Turn:
        StartTurnRules(ctx);
        return true;
    case Verb::Resend:
        ResendAllObjects(ctx);
        return true;
    }
    // Reached only for a verb value outside the enumerators.
    return false;
}

std::string ActionVocabularyHelp() {
    // "verb ARGS" in a column of 22, the help wrapped at 100 characters beside it.
    constexpr std::size_t kColumn = 22, kWidth = 100;
    std::string out;
    for (const auto& s : kVerbs) {
        // For example, "buy TYPE [X,Y]" is 14 characters and is padded to 22; a longer head still
        // gets two blanks before the help.
        std::string line = std::string(s.name) + (*s.args ? " " : "") + s.args;
        line.resize(std::max(line.size() + 2, kColumn), ' ');
        for (const auto& word : Words(s.help)) {
            // A line breaks only when the next word would pass 100 characters and some help
            // already stands on it, so a single overlong word still goes on the line.
            if (line.size() + word.size() + 1 > kWidth && line.size() > kColumn) {
                out += line + "\n";
                line = std::string(kColumn, ' ');
            }
            // No blank is added right after the padding, which already ends in blanks.
            line += (line.size() > kColumn && line.back() != ' ' ? " " : "") + word;
        }
        out += line + "\n";
    }
    return out;
}

} // namespace corvane
