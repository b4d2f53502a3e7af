// The actions a player's script gives on standard input, for 'cvtool act' and 'cvtool online play':
// one a line, blank lines and lines starting with # skipped, every line checked before anything is played.
#pragma once

#include "game/play/action_vocabulary.h"

#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cvtool {

using ActionScript = std::vector<std::pair<std::string, corvane::Action>>;

// nullopt after telling "TOOL: line N: why" on standard error, for a line that is no action.
std::optional<ActionScript> ReadActionScript(std::istream& in, const std::string& tool);

} // namespace cvtool
