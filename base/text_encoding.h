// The one place where Windows-1252 bytes (files, records, the wire) meet UTF-8 text (source, UI, JSON).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view text);

} // namespace corvane
