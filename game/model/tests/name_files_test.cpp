// The shipped name files and their readers.
#include "base/errors.h"
#include "base/text_encoding.h"
#include "game/model/corvane95_doc.h"
#include "game/model/unit_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace corvane {
namespace {

// The tests read the real shipped files from the directory given by this build-time macro.
const std::string kData = CORVANE_DATA_DIR;

TEST(NameFiles, ShippedFilesNameEveryUnitAndEnoughCities) {
    CCorvane95Doc doc;
    doc.LoadNameFiles(kData);
    // UnitName returns CP1252 bytes. Names with umlauts are converted before being compared with
    // UTF-8 literals; pure ASCII names compare directly.
    EXPECT_EQ(Cp1252ToUtf8(doc.UnitName(0)), "Sägewerke");
    EXPECT_EQ(Cp1252ToUtf8(doc.UnitName(7)), "Ölfelder");
    EXPECT_EQ(doc.UnitName(10), "Flagge");
    EXPECT_EQ(doc.UnitName(29), "Corvane");
    EXPECT_EQ(doc.UnitName(43), "Nuclear");
    // An index past the file's last line yields the fallback name "Unit".
    EXPECT_EQ(doc.UnitName(44), "Unit") << "lines beyond the file";
    for (int k = 0; k <= kLastAir - kFirstArmy; ++k)
        EXPECT_NE(doc.unitDescriptions[static_cast<std::size_t>(k)], "Description") << "type " << 11 + k;
    EXPECT_GE(doc.cityNames.Size(), 300u);

    std::set<std::string> seen;
    auto cities = ReadTextLines(kData + "/CityNames.txt");
    for (const auto& name : cities) {
        // Every shipped city name must fit in 13 bytes and appear only once.
        EXPECT_LE(name.size(), 13u) << name;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    }
    EXPECT_GE(ReadTextLines(kData + "/PlayerNames.txt").size(), 40u);
}

TEST(NameFiles, CityNamesCycleFromTheCounter) {
    const auto dir = std::filesystem::temp_directory_path() / "corvane_names_test";
    std::filesystem::create_directories(dir);
    // The lines mix CRLF and LF endings. "X" is dropped for being one letter, and the long line is
    // cut to its first 13 characters.
    std::ofstream(dir / "CityNames.txt") << "Alpha\r\nX\r\nBetastadt mit langem Namen\r\nGamma\n";
    CityNameList list;
    list.Load((dir / "CityNames.txt").string());
    ASSERT_EQ(list.Size(), 3u) << "the one-letter line is skipped";
    std::uint16_t counter = 0;
    // Next first advances the counter and then picks a name. Counters 1, 2 and 3 give Gamma, Alpha
    // and Betastadt mit.
    EXPECT_EQ(list.Next(counter), "Gamma"); // counter 1 -> line 2
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(list.Next(counter), "Alpha");
    EXPECT_EQ(list.Next(counter), "Betastadt mit");
    counter = 65535;
    EXPECT_EQ(list.Next(counter), "Betastadt mit") << "the counter wraps to 0, selecting line 1";

    // Loading a file that does not exist throws rather than leaving the list empty.
    EXPECT_THROW(list.Load((dir / "Missing.txt").string()), MissingDataFileError);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace corvane
