// Errors of the platform layers; what() is the system's text for the failure.
#pragma once

#include <stdexcept>

namespace corvane::platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane::platform
