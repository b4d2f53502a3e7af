// The server's log: one event a line on stderr, "time event key=value ...". Never a password, a
// password hash or a mail body.
#pragma once

#include <string>
#include <string_view>

namespace corvane::server {

void LogEvent(std::string_view event, std::string_view details = {});
// Log values come from clients: control characters and blanks are escaped so one event stays one line.
std::string LogValue(std::string_view text);
void SetLogQuiet(bool quiet); // benchmarks

} // namespace corvane::server
