// Fuzz target for what the rules read from outside: text command lines (as the server parses them),
// object-update records, and action lines (scripts, replays). None may crash or read out of bounds; an
// action line that parses must format back to a line that parses to the same action.
#include "base/errors.h"
#include "game/play/action_vocabulary.h"
#include "protocol/command_catalogue.h"
#include "protocol/object_records.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto command = ParseCommand(text)) {
        if (command->numbers.size() > 16)
            std::abort();
    }
    try {
        const auto record = std::span(data, size);
        const auto fields = ReadRecordHeader(record);
        auto object = MakeObject(fields.kind);
        object->id = fields.id; // the record names its object; applying it leaves the id to the caller
        ApplyRecord(record, *object);
        if (ObjectRecord(*object) != std::vector<std::uint8_t>(data, data + size) &&
            fields.kind != ObjectKind::City)
            std::abort(); // units and mines read back byte for byte (a city's name is cut at its NUL)
    } catch (const FormatError&) {
    }
    try {
        const Action action = ParseAction(text);
        const Action again = ParseAction(FormatAction(action));
        if (again.verb != action.verb || again.numbers != action.numbers ||
            again.direction != action.direction || again.category != action.category)
            std::abort();
    } catch (const ActionError&) {
    }
    return 0;
}
