// XDG base directories.
#include "xdg_paths.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::platform {
namespace {

// Uses the variable only when it holds an absolute path, and otherwise the given folder below
// HOME.
std::filesystem::path FromEnvironment(const char* variable, const char* belowHome) {
    // The rules say a relative value is invalid and must be ignored.
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    // With HOME unset or empty the fallback starts at the root, for example "/.config".
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/") / belowHome;
}

} // namespace

std::filesystem::path ConfigHome() {
    return FromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataHome() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path RuntimeDir() {
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value && value[0] == '/')
        return value;
    // With user id 1000 and /tmp as the temporary directory this is /tmp/corvane-runtime-1000. The
    // result of mkdir is ignored, so an existing folder is reused as it is.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("corvane-runtime-" + std::to_string(::getuid()));
    ::mkdir(dir.c_str(), 0700);
    return dir;
}

} // namespace corvane::platform
