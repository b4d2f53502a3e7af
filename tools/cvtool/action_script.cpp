/*
 * Reads a script of player actions from a stream, keeping each line's text paired with its parsed
 * action. It stops at the first line that does not parse and reports that line's number.
 */
#include "action_script.h"

#include <iostream>

namespace cvtool {

std::optional<ActionScript> ReadActionScript(std::istream& in, const std::string& tool) {
    ActionScript script;
    std::string line;
    // Numbers count every line read, blank and comment lines included, so an error names the line
    // as it appears in an editor. A trailing carriage return is dropped so scripts with Windows
    // line endings parse.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        try {
            script.emplace_back(line, corvane::ParseAction(line));
        } catch (const corvane::ActionError& e) {
            std::cerr << tool << ": line " << number << ": " << e.what() << "\n";
            return std::nullopt;
        }
    }
    return script;
}

} // namespace cvtool
