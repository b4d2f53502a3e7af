// The one table of text commands that the rules send to the server: name, fields, formatting and
// parsing. The client formats with it and the server parses with it, so both ends agree by construction.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class Cmd : std::uint8_t {
    EstablishCity,
    EstablishMine,
    BuyUnit,
    BuyRoad,
    BuyBank,
    BuyFarm,
    BuyFort,
    BuyFact,
    BuyUniv,
    BuyRadar,
    University,
    SellUnit,
    SellOre,
    Treasure,
    UndoMove,
    Attack,
    LoadTruck,
    UnloadTruck,
    AssignTruck,
    Invade,
    Kill,
    DeclareWar,
    OfferPeace,
    AcceptPeace,
    RejectPeace,
    AckPeace,
    UpdStat,
    Count, // not a command: how many there are
};

struct CommandSpec {
    Cmd id;
    const char* name;   // the first word of the line
    const char* fields; // after the name and a blank: "%d" signed, "%u" unsigned, "%s" text, ","-separated
    const char* meaning;
};

std::span<const CommandSpec> CommandCatalogue();
const CommandSpec& SpecOf(Cmd id);

// A command's values: its numbers in field order and its one text field (if it has one).
struct CommandValues {
    Cmd id{};
    std::vector<std::int64_t> numbers;
    std::string text;
};

// Formats a line (without its line end). The numbers fill the %d and %u fields in order. Throws
// std::invalid_argument when the numbers are more or fewer than those fields, or when a text is given to a
// command without a text field: a line the server would misread never goes out.
std::string FormatCommand(Cmd id, std::initializer_list<std::int64_t> numbers, std::string_view text = {});
// Parses a line; nullopt when the name is unknown, a field is missing or extra, or a number is malformed
// or out of range. A text field that is not the last one is taken from the right, so a player name
// containing commas still parses in "UPDSTAT".
std::optional<CommandValues> ParseCommand(std::string_view line);

} // namespace corvane
