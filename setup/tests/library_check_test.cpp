// Reading what a program needs from its ELF file, finding it as the loader would, and naming the packages.
#include "library_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace corvane::setup {
namespace {

std::vector<std::uint8_t> OwnProgram() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LibraryCheck, ReadsTheNeededLibrariesOfAProgram) {
    const auto needed = NeededLibraries(OwnProgram());
    EXPECT_NE(std::ranges::find(needed, "libQt6Widgets.so.6"), needed.end());
    EXPECT_NE(std::ranges::find(needed, "libc.so.6"), needed.end());
    // Everything this test needs is found, or it would not be running.
    EXPECT_EQ(MissingLibraries(needed, LibrarySearch::OfThisSystem()), std::vector<std::string>{});
}

TEST(LibraryCheck, RefusesBytesThatAreNoUsableElfFile) {
    const std::vector<std::uint8_t> program = OwnProgram();
    std::vector<std::uint8_t> sectionsCut = program;
    sectionsCut.resize(sectionsCut.size() / 2); // the section headers sit at the end
    std::vector<std::uint8_t> bigEndian = program;
    bigEndian[5] = 2;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'},
        std::vector<std::uint8_t>(program.begin(), program.begin() + 40),
        sectionsCut,
        bigEndian,
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THROW(NeededLibraries(cases[i]), ElfError) << "case " << i;
}

TEST(LibraryCheck, FindsLibrariesInTheCacheOrTheDirectoriesAndNamesThePackagesOfTheMissing) {
    const LibrarySearch search{.cached = {"libz.so.1"}, .directories = {"/nonexistent", "/proc/self"}};
    // "exe" stands in for a library file lying in a searched directory.
    const std::vector<std::string> needed = {
        "libz.so.1",           "exe",       "libQt6Gui.so.6", "libQt6Core.so.6", "libfluidsynth.so.3",
        "libqt6keychain.so.1", "libm.so.6", "libc.so.6",      "libunknown.so.4"};
    const auto missing = MissingLibraries(needed, search);
    EXPECT_EQ(missing,
              (std::vector<std::string>{"libQt6Gui.so.6", "libQt6Core.so.6", "libfluidsynth.so.3",
                                        "libqt6keychain.so.1", "libm.so.6", "libc.so.6", "libunknown.so.4"}));
    EXPECT_EQ(PackagesFor(missing),
              (std::vector<std::string>{"libqt6gui6", "libqt6core6", "libfluidsynth3", "libqt6keychain1",
                                        "libc6", "libunknown.so.4"}));
}

} // namespace
} // namespace corvane::setup
