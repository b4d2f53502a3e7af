// The manual's generated parts: the unit table tells the rules' prices, and the tutorial's game is the
// one the manual walks through.
#include "base/text_encoding.h"
#include "game/formats/game_stream.h"
#include "game/model/corvane95_doc.h"
#include "game/model/name_files.h"
#include "game/model/unit_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ManualCvtool, UnitPageListsEveryTypeWithTheRulesPrice) {
    const fs::path out = fs::temp_directory_path() / ("manual_units_" + std::to_string(::getpid()) + ".html");
    const std::string command = std::string(CVTOOL) + " manual units --data " + CORVANE_DATA_DIR + " " +
                                out.string() + " 2>/dev/null";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    const std::string page = ReadFile(out);
    fs::remove(out);

    const auto names = LoadUnitNames(std::string(CORVANE_DATA_DIR) + "/UnitNames.txt");
    for (int type = 0; type < kUnitTypeCount; ++type) {
        // Each row: the number, the name, the price as the rules charge it.
        const std::string row = "<tr><td align=\"right\">" + std::to_string(type) + "</td><td";
        const std::size_t at = page.find(row);
        ASSERT_NE(at, std::string::npos) << "type " << type << " missing";
        const std::string line = page.substr(at, page.find("</tr>", at) - at);
        EXPECT_NE(line.find(Cp1252ToUtf8(names[static_cast<std::size_t>(type)])), std::string::npos) << line;
        if (UnitCost(type) > 0) {
            EXPECT_NE(line.find("$" + std::to_string(UnitCost(type)) + "<"), std::string::npos) << line;
        }
    }
    // The page shipped in the game directory is the one the rules give today.
    EXPECT_EQ(ReadFile(fs::path(CORVANE_GAME_DIR) / "help-einheiten.html"), page);
}

TEST(ManualCvtool, TutorialGameIsWhereTheManualStarts) {
    CCorvane95Doc doc;
    LoadGameFile(doc, std::string(CORVANE_GAME_DIR) + "/Tutorial.Sav");
    ASSERT_EQ(doc.playerCount, 2);
    EXPECT_EQ(doc.players[0].Name(), "Rekrut");
    EXPECT_EQ(doc.players[1].Name(), "Ausbilder");
    EXPECT_EQ(doc.players[0].Money(), 207);
    bool base = false, soldier = false;
    for (const auto& o : doc.objects) {
        if (o.owner != 0 || o.x != 12 || o.y != 35)
            continue;
        base |= o.type == kTypeBase;
        soldier |= o.type == kTypeSoldier;
    }
    EXPECT_TRUE(base);
    EXPECT_TRUE(soldier);
}

} // namespace
} // namespace corvane
