// The answer of the game core to one thing a client sent.
#pragma once

#include <string>

namespace corvane {

struct ApplyResult {
    bool applied = false;
    std::string why; // short English text for the log when refused
};

} // namespace corvane
