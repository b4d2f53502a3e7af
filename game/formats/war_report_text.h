// The war report as the reader shows it: event lines ("IDS_CITYNUKED,Kieselau") turned into German
// sentences.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// One event line (Windows-1252, as it travels) as German text (UTF-8). Unit-type arguments are named
// from unitNames (Windows-1252, line i names type i). A line that is not an event line, whose token is
// unknown or whose arguments are missing, comes back unchanged (converted to UTF-8).
std::string TranslateReportLine(const std::string& line, const std::vector<std::string>& unitNames);

// The string-table id of a token's text; 0 when the token is not in the table.
int ReportTokenTextId(const std::string& token);

} // namespace corvane
