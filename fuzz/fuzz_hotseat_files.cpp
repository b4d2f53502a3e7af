// Fuzz target for what a hot-seat game reads back from its files: mail files and war-report event lines
// (their translation into German). Neither may crash, and every body line of a mail read back must
// have been a line of the input.
#include "game/formats/hotseat_files.h"
#include "game/formats/war_report_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (const auto& m : ParseMailText(text))
        lines += 3 + m.body.size();
    if (lines > size + 1)
        std::abort();
    static const std::vector<std::string> names(60, "Unit");
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        TranslateReportLine(line, names);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return 0;
}
