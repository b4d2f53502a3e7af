// The patch report: the header, the eleven names and the "..." line, and what a failure does to it.
#include "patch_flow.h"

#include <gtest/gtest.h>

namespace corvane::patch {
namespace {

// Builds the lines Listed appends for File<from> through File<to>, each as a line break plus five
// spaces; empty when from exceeds to.
std::string Names(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i)
        out += "\n     File" + std::to_string(i);
    return out;
}

TEST(PatchReportTest, ListsElevenNamesThenOneEllipsis) {
    const std::string head = "Software Updated:\n     Corvane v1.81\n\nFiles Updated:";
    // Counts chosen around the limit: none, a few, exactly eleven names, the twelfth that adds
    // "...", and twenty where nothing more appears.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, head},
        {2, head + Names(1, 2)},
        {11, head + Names(1, 11)},
        {12, head + Names(1, 11) + "\n     ..."},
        {20, head + Names(1, 11) + "\n     ..."},
    };
    for (const auto& [count, expected] : cases) {
        PatchReport report("Corvane v1.81");
        for (int i = 1; i <= count; ++i)
            report.Listed("File" + std::to_string(i));
        EXPECT_EQ(report.Text(), expected) << count;
        EXPECT_EQ(report.ListedCount(), count);
    }
}

TEST(PatchReportTest, FailureRestartsTheTextAsErrorAndLaterFilesFollow) {
    PatchReport report("T");
    for (int i = 1; i <= 10; ++i)
        report.Listed("File" + std::to_string(i));
    report.Failed();
    EXPECT_EQ(report.Text(), "Error");
    // After Failed at a count of ten, File11 is the eleventh and still named, File12 adds "...",
    // and File13 is only counted.
    report.Listed("File11");
    report.Listed("File12");
    report.Listed("File13");
    EXPECT_EQ(report.Text(), "Error\n     File11\n     ...");
    EXPECT_EQ(report.ListedCount(), 13);
}

} // namespace
} // namespace corvane::patch
