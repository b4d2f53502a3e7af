// The text-command table and its formatter and parser.
#include "protocol/command_catalogue.h"

#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace corvane {
namespace {

// Entry i must describe command i, which is checked below. A spec with empty fields, such as
// BUYRADAR, makes a line that is the name alone; the meaning text is used by neither the formatter
// nor the parser.
constexpr std::array kCatalogue{
    CommandSpec{Cmd::EstablishCity, "ESTABLISHCITY", "%d,%d,%d,%d,%d,%s",
                "city id, x, y, population, tax, name"},
    CommandSpec{Cmd::EstablishMine, "ESTABLISHMINE", "%d,%d,%d", "mine id, x, y"},
    CommandSpec{Cmd::BuyUnit, "BUYUNIT", "%d,%d,%d,%d", "unit id, type, x, y"},
    CommandSpec{Cmd::BuyRoad, "BUYROAD", "%d,%d,%d", "x, y, tile code"},
    CommandSpec{Cmd::BuyBank, "BUYBANK", "%d", "city id"},
    CommandSpec{Cmd::BuyFarm, "BUYFARM", "%d,%d,%d,%d", "farms before, x, y, tile code"},
    CommandSpec{Cmd::BuyFort, "BUYFORT", "%d", "city id"},
    CommandSpec{Cmd::BuyFact, "BUYFACT", "%d", "city or mine id"},
    CommandSpec{Cmd::BuyUniv, "BUYUNIV", "%d,%d,%d", "city id, category, double advance 0/1"},
    CommandSpec{Cmd::BuyRadar, "BUYRADAR", "", "none; the reply must be OK"},
    CommandSpec{Cmd::University, "UNIVERSITY", "%d,%d,%d,%d,%d,%d",
                "city id, type, first category, first unit id, second category, second unit id"},
    CommandSpec{Cmd::SellUnit, "SELLUNIT", "%d", "unit id"},
    CommandSpec{Cmd::SellOre, "SELLORE", "%d", "truck id"},
    CommandSpec{Cmd::Treasure, "TREASURE", "%d,%d,%d", "x, y, draw 0-14"},
    CommandSpec{Cmd::UndoMove, "UNDOMOVE", "%d,%d,%d,%d,%d", "unit id, x, y, moves, carrier"},
    CommandSpec{Cmd::Attack, "ATTACK", "%d,%d,%d,%d",
                "attacker id, attacker strength, defender id, defender strength"},
    CommandSpec{Cmd::LoadTruck, "LOADTRUCK", "%d", "truck id"},
    CommandSpec{Cmd::UnloadTruck, "UNLOADTRUCK", "%d", "truck id"},
    CommandSpec{Cmd::AssignTruck, "ASSIGNTRUCK", "%d", "truck id"},
    CommandSpec{Cmd::Invade, "INVADE", "%d,%d", "city id, money gained"},
    CommandSpec{Cmd::Kill, "KILL", "%s", "killed player's name; the reply ends with [END]"},
    CommandSpec{Cmd::DeclareWar, "DECLAREWAR", "%d", "player slot"},
    CommandSpec{Cmd::OfferPeace, "OFFERPEACE", "%d,%d", "player slot, amount"},
    CommandSpec{Cmd::AcceptPeace, "ACCEPTPEACE", "%d", "player slot"},
    CommandSpec{Cmd::RejectPeace, "REJECTPEACE", "%d", "player slot"},
    CommandSpec{Cmd::AckPeace, "ACKPEACE", "%d", "player slot"},
    CommandSpec{Cmd::UpdStat, "UPDSTAT", "%s,%u,%u,%u,%u",
                "player name, status word, default tax, units lost, units destroyed"},
};

// SpecOf looks a command up by its position, so the table must follow the enum with nothing left out.
constexpr bool FollowsTheEnum() {
    // Compares each position with its enum value, so a reordered or missing entry fails the build.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].id != static_cast<Cmd>(i))
            return false;
    return true;
}
static_assert(kCatalogue.size() == static_cast<std::size_t>(Cmd::Count), "one catalogue entry per command");
static_assert(FollowsTheEnum(), "catalogue entry i is command i");

// The field letters of a spec: "%d,%s" -> "ds".
std::string FieldKinds(const CommandSpec& spec) {
    // Each '%' followed by any character adds that character, and a '%' at the very end is
    // skipped. UPDSTAT's "%s,%u,%u,%u,%u" gives "suuuu".
    std::string kinds;
    for (const char* p = spec.fields; *p; ++p)
        if (*p == '%' && p[1])
            kinds += *++p;
    return kinds;
}

std::optional<std::int64_t> ParseNumber(std::string_view text, char kind) {
    std::int64_t v = 0;
    const auto* end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign, and p != end rejects trailing characters, so
    // " 5", "+5" and "5x" all fail; a value beyond int64 fails with an error code.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty())
        return std::nullopt;
    // The field's kind then narrows the range: "%d" must fit int32 and "%u" must be 0 to
    // 4294967295, so "-1" is refused for a "%u" field.
    if (kind == 'd' &&
        (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    if (kind == 'u' && (v < 0 || v > std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    return v;
}

} // namespace

std::span<const CommandSpec> CommandCatalogue() {
    return kCatalogue;
}

// Values at or past Count throw instead of indexing beyond the table.
const CommandSpec& SpecOf(Cmd id) {
    if (static_cast<std::size_t>(id) >= kCatalogue.size())
        throw std::invalid_argument("Not a command: " + std::to_string(static_cast<int>(id)));
    return kCatalogue[static_cast<std::size_t>(id)];
}

std::string FormatCommand(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text) {
    const auto& spec = SpecOf(id);
    const std::string kinds = FieldKinds(spec);
    const bool hasText = kinds.find('s') != std::string::npos;
    // Only numbers go in the list; the text is passed separately. ESTABLISHCITY's kinds "ddddds"
    // want five numbers.
    const std::size_t wanted = kinds.size() - (hasText ? 1 : 0);
    if (numbers.size() != wanted)
        throw std::invalid_argument(std::string(spec.name) + " takes " + std::to_string(wanted) +
                                    " numbers, not " + std::to_string(numbers.size()));
    if (!hasText && !text.empty())
        throw std::invalid_argument(std::string(spec.name) + " takes no text");
    std::string line = spec.name;
    // A command without fields formats as its bare name, with no trailing blank.
    if (kinds.empty())
        return line;
    line += ' ';
    auto number = numbers.begin();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0)
            line += ',';
        // Text is inserted as given, with no escaping; commas in it are recovered by
        // ParseCommand's right-to-left split. For example, OfferPeace with {3, 500} gives
        // "OFFERPEACE 3,500".
        line += kinds[i] == 's' ? std::string(text) : std::to_string(*number++);
    }
    return line;
}

std::optional<CommandValues> ParseCommand(std::string_view line) {
    const auto blank = line.find(' ');
    const std::string_view name = line.substr(0, blank);
    const CommandSpec* spec = nullptr;
    // The name ends at the first blank or at the end of the line, and it must match a table name
    // exactly, case included.
    for (const auto& s : kCatalogue)
        if (name == s.name)
            spec = &s;
    if (!spec)
        return std::nullopt;
    const std::string kinds = FieldKinds(*spec);
    CommandValues values{spec->id, {}, {}};
    if (kinds.empty())
        return blank == std::string_view::npos ? std::optional(values) : std::nullopt;
    if (blank == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(blank + 1);

    // Cut the fields: numbers never hold commas, so the text field is whatever lies between the fields
    // before it (taken from the left) and the fields after it (taken from the right).
    const auto textAt = kinds.find('s');
    std::vector<std::string_view> fields(kinds.size());
    // Fields before the text, or all fields when there is no text, are cut from the left at each
    // comma.
    const std::size_t leftCount = textAt == std::string::npos ? kinds.size() : textAt;
    for (std::size_t i = 0; i < leftCount; ++i) {
        const bool last = i + 1 == kinds.size();
        const auto comma = rest.find(',');
        // With no text field, the last field takes the whole remainder, so a surplus field such as
        // "SELLUNIT 1,2" leaves "1,2" there and the number parse fails.
        if (last) {
            fields[i] = rest;
            rest = {};
        } else {
            // Too few commas means a field is missing.
            if (comma == std::string_view::npos)
                return std::nullopt;
            fields[i] = rest.substr(0, comma);
            rest = rest.substr(comma + 1);
        }
    }
    if (textAt != std::string::npos) {
        // Fields after the text are cut from the right: "UPDSTAT a,b,1,2,3,4" yields 4, 3, 2 and 1
        // and leaves "a,b" as the name.
        for (std::size_t i = kinds.size() - 1; i > textAt; --i) {
            const auto comma = rest.rfind(',');
            if (comma == std::string_view::npos)
                return std::nullopt;
            fields[i] = rest.substr(comma + 1);
            rest = rest.substr(0, comma);
        }
        // When the text is last, as in KILL and ESTABLISHCITY, the loop above does nothing and the
        // text takes everything after the left fields, commas included; an empty text is accepted.
        fields[textAt] = rest;
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 's') {
            values.text = std::string(fields[i]);
            continue;
        }
        // Every number field must parse, so an empty field between two commas fails here.
        auto v = ParseNumber(fields[i], kinds[i]);
        if (!v)
            return std::nullopt;
        values.numbers.push_back(*v);
    }
    return values;
}

} // namespace corvane
