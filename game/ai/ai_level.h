// The levels a computer player plays at, by the names the game shows them under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class AiLevel : int {
    Random, // "Zufall": any legal move, for measuring the others against
    Easy,   // "Leicht": greedy, one turn at a time
    Medium, // "Mittel": a threat map and a short economy plan
    Hard,   // "Schwer": a longer plan, routes searched, attacks gathered
};

std::string_view AiLevelName(AiLevel level);
// The level by its name (case as shown); none for an unknown name.
std::optional<AiLevel> ParseAiLevel(std::string_view name);
// "Zufall, Leicht, Mittel, Schwer", for help texts and errors.
std::string AiLevelNames();

} // namespace corvane
