// A request the server turns down: what() is the complete German text the player is shown (UTF-8 here;
// the connection writes it in the game's code page).
#pragma once

#include <stdexcept>

namespace corvane {

class RequestRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane
