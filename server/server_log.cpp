/*
 * Writes one event per line to stderr as a UTC timestamp, the event name and optional details.
 * SetLogQuiet silences it, and LogValue escapes values so that each forms one space-free token.
 */
#include "server/server_log.h"

#include <cstdio>
#include <ctime>

namespace corvane::server {

namespace {
bool quiet = false;
}

void SetLogQuiet(bool q) {
    quiet = q;
}

std::string LogValue(std::string_view text) {
    std::string out;
    for (const unsigned char c : text.substr(0, 200)) {
        // Control bytes, space and backslash become \xNN, so a value never splits or breaks a
        // line. Only its first 200 bytes are kept, followed by "..." when cut.
        if (c < 0x20 || c == 0x7f || c == ' ' || c == '\\') {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 200)
        out += "...";
    return out;
}

void LogEvent(std::string_view event, std::string_view details) {
    if (quiet)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(stderr, "%s %.*s%s%.*s\n", stamp, static_cast<int>(event.size()), event.data(),
                 details.empty() ? "" : " ", static_cast<int>(details.size()), details.data());
}

} // namespace corvane::server
