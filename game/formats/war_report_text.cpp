// The translation table of war-report event lines.
#include "game/formats/war_report_text.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"

#include <array>
#include <charconv>

namespace corvane {
namespace {

// How the arguments after the token are read.
enum class Args { None, Text, TwoTexts, TextNumber, Unit, UnitNumber, TwoUnits };

// name is compared whole against the text before the first comma, and args picks which branch of
// TranslateReportLine formats the rest.
struct Token {
    const char* name;
    Args args;
};

// In the order of their string ids (kReportTexts + index).
constexpr std::array<Token, 21> kTokens = {{
    {"IDS_INITIATED_REBELLION", Args::Text}, {"IDS_BREAKS_TREATY", Args::Text},
    {"IDS_INITIATED_WAR", Args::Text},       {"IDS_CITY_OF_CAPTURED", Args::Text},
    {"IDS_KILLPLAYER", Args::Text},          {"IDS_CITYINVADE", Args::Text},
    {"IDS_CITYNUKED", Args::Text},           {"IDS_ENTERSGAME", Args::Text},
    {"IDS_SIGNS_TREATY_WITH", Args::Text},   {"IDS_FARMDESTROYED", Args::Text},
    {"IDS_CITYSPIED", Args::Text},           {"IDS_CITYATTACKED", Args::TextNumber},
    {"IDS_ONTARGET", Args::TwoTexts},        {"IDS_NUCLEAR_DETECTED", Args::None},
    {"IDS_BASESPIED", Args::None},           {"IDS_CAPTURED", Args::Unit},
    {"IDS_TECHSTOLEN", Args::Unit},          {"IDS_UNITNUKED", Args::Unit},
    {"IDS_UNITDESTROYED", Args::Unit},       {"IDS_UNITATTACKED", Args::UnitNumber},
    {"IDS_UNITCONTAINED", Args::TwoUnits},
}};

// A decimal argument as the formatting of the event line would read it: leading digits, 0 without any.
long Number(const std::string& text) {
    // Empty or all-space text reads as 0.
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0;
    long value = 0;
    const char* first = text.data() + start;
    // from_chars accepts no '+' sign, so it is skipped here, while a '-' is parsed by from_chars
    // itself.
    if (*first == '+')
        ++first;
    // Parsing stops at the first non-digit ("12x" gives 12), and when no digit is found or the
    // value overflows long, from_chars leaves value at 0.
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

std::string UnitNameArg(const std::string& text, const std::vector<std::string>& unitNames) {
    // Only the low byte selects the type: "258" gives 2 and "-1" gives 255, and an index past the
    // end of the list gives "Unit".
    const auto index = static_cast<std::size_t>(static_cast<unsigned long>(Number(text)) & 0xFF);
    return index < unitNames.size() ? Cp1252ToUtf8(unitNames[index]) : std::string("Unit");
}

} // namespace

int ReportTokenTextId(const std::string& token) {
    // A linear search over the 21 tokens, where the first exact match wins.
    for (std::size_t i = 0; i < kTokens.size(); ++i)
        if (token == kTokens[i].name)
            return str::kReportTexts + static_cast<int>(i);
    return 0;
}

std::string TranslateReportLine(const std::string& line, const std::vector<std::string>& unitNames) {
    const std::string unchanged = Cp1252ToUtf8(line);
    if (!line.starts_with("IDS_"))
        return unchanged;
    // Without a comma, substr takes the whole line, so a token with no arguments such as
    // IDS_BASESPIED is still found.
    const auto comma = line.find(',');
    const std::string token = line.substr(0, comma);
    const int id = ReportTokenTextId(token);
    if (id == 0)
        return unchanged;
    const Args kind = kTokens[static_cast<std::size_t>(id - str::kReportTexts)].args;
    // Any arguments after a None token are ignored.
    if (kind == Args::None)
        return FormatString(id);
    if (comma == std::string::npos)
        return unchanged; // the argument is missing: better the raw line than a sentence with a gap
    const std::string rest = line.substr(comma + 1);
    // Text takes everything after the first comma, further commas included: "IDS_CITYNUKED,A,B"
    // gives the argument "A,B".
    if (kind == Args::Text)
        return FormatString(id, {Cp1252ToUtf8(rest)});
    if (kind == Args::Unit)
        return FormatString(id, {UnitNameArg(rest, unitNames)});
    // The two-argument kinds split at the next comma, and b keeps anything after a third comma.
    const auto second = rest.find(',');
    if (second == std::string::npos)
        return unchanged;
    const std::string a = rest.substr(0, second);
    const std::string b = rest.substr(second + 1);
    switch (kind) {
    case Args::TwoTexts:
        return FormatString(id, {Cp1252ToUtf8(a), Cp1252ToUtf8(b)});
    case Args::TextNumber:
        // The count is printed again from its parsed value, so " 12x" becomes "12".
        return FormatString(id, {Cp1252ToUtf8(a), std::to_string(Number(b))});
    case Args::UnitNumber:
        return FormatString(id, {UnitNameArg(a, unitNames), std::to_string(Number(b))});
    case Args::TwoUnits:
        return FormatString(id, {UnitNameArg(a, unitNames), UnitNameArg(b, unitNames)});
    // None, Text and Unit returned above, so only the four two-argument kinds reach this switch.
    default:
        return unchanged;
    }
}

} // namespace corvane
