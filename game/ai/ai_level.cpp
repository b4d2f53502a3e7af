// Level names.
#include "game/ai/ai_level.h"

#include <array>

namespace corvane {
namespace {

// The order must follow AiLevel's values: a level's integer is its index here, both for
// AiLevelName and for what ParseAiLevel returns.
constexpr std::array<std::string_view, 4> kNames = {"Zufall", "Leicht", "Mittel", "Schwer"};

} // namespace

std::string_view AiLevelName(AiLevel level) {
    return kNames[static_cast<std::size_t>(level)];
}

// Matches the whole name exactly, case included; for example "mittel" gives none.
std::optional<AiLevel> ParseAiLevel(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<AiLevel>(i);
    return std::nullopt;
}

// The separator goes before every name but the first: "Zufall, Leicht, Mittel, Schwer".
std::string AiLevelNames() {
    std::string names;
    for (auto n : kNames)
        names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

} // namespace corvane
