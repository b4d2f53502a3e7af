// Errors of the picture code: each carries the exact text the player is shown.
#pragma once

#include <stdexcept>

namespace corvane {

// A picture or graphic set could not be read, or a cut or allocation failed.
class PicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane
