// cvtool end to end: the commands' output, errors and exit codes.
#include "shell_output.h"

#include "game/formats/game_stream.h"
#include "game/model/corvane95_doc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

using cvtool::test::ShellOutput;

namespace fs = std::filesystem;

// One cvtool run: its exit code, and its standard output and standard error captured separately.
struct Run {
    int code;
    std::string out;
    std::string err;
};

// Standard output comes back through the ShellOutput pipe, while standard error is redirected into
// a file and read back afterwards. Unlike the other fixtures' helpers, this one adds no --data and
// no stdin redirection, so tests supply those in the arguments when they need them.
Run Cvtool(const std::string& arguments) {
    // One file per test process: ctest runs the tests side by side.
    static const fs::path errFile =
        fs::temp_directory_path() / ("cvtool_test_stderr_" + std::to_string(::getpid()) + ".txt");
    // The static file is reused by every call, and the 2> truncates it each time, so err holds
    // only the current run's messages.
    const std::string command = std::string(CVTOOL) + " " + arguments + " 2>" + errFile.string();
    int code = 0;
    std::string out = ShellOutput(command, code);
    std::ifstream errIn(errFile);
    std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    return {code, out, err};
}

// Gives each test a per-process scratch directory, which is removed again in TearDown.
class CvtoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cvtool_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(CvtoolTest, MapNewDumpClassesAndRender) {
    // The request asks for 50 by 49, and the dump below must report 48 by 48. The non-ASCII
    // description has to survive the save and come back unchanged in the JSON.
    auto made = Cvtool("map new --width 50 --height 49 --wrap-ew --seed 3 --description 'Grüne Insel' " +
                       Path("n.Map"));
    ASSERT_EQ(made.code, 0) << made.err;
    auto dump = Cvtool("map dump " + Path("n.Map"));
    ASSERT_EQ(dump.code, 0) << dump.err;
    auto j = nlohmann::json::parse(dump.out);
    EXPECT_EQ(j["width"], 48);
    EXPECT_EQ(j["height"], 48);
    EXPECT_EQ(j["wrapEastWest"], 1);
    EXPECT_EQ(j["description"], "Grüne Insel");
    EXPECT_EQ(j["tiles"].size(), 48u * 48u);

    auto classes = Cvtool("map classes " + Path("n.Map"));
    ASSERT_EQ(classes.code, 0);
    // With 48 columns and 48 rows, 48 * 49 is 48 class letters plus one line break for each row.
    EXPECT_EQ(classes.out.size(), 48u * 49u);
    EXPECT_EQ(classes.out.substr(0, 48), std::string(48, 'g'));

    ASSERT_EQ(Cvtool("map render " + Path("n.Map") + " " + Path("n.png")).code, 0);
    std::ifstream png(Path("n.png"), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with a non-ASCII byte followed by the letters "PNG", so only bytes 1 to 3
    // are compared.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(CvtoolTest, MapPaintAppliesEditorLinesAndWritesOnlyWhenAllWereGood) {
    ASSERT_EQ(Cvtool("map new --width 48 --height 48 --wrap-ew --seed 2 " + Path("p.Map")).code, 0);
    // The editor script drags an ocean brush of size 4 across column 0, the wrap seam, and paints
    // a city at 30,30. It then places a tile at 10,10, which the final undo takes back.
    std::ofstream(Path("good.txt")) << "# a lake on the seam and a city\n"
                                       "tool ocean\nbrush 4\ndrag 0,20 2,20\n"
                                       "tool city\npaint 30,30\n"
                                       "tile 129 10,10\nundo\n";
    const auto painted =
        Cvtool("map paint " + Path("p.Map") + " --out " + Path("q.Map") + " < " + Path("good.txt"));
    ASSERT_EQ(painted.code, 0) << painted.err;
    auto j = nlohmann::json::parse(Cvtool("map dump " + Path("q.Map")).out);
    // The tiles form one row-major array of width 48, so cell x,y lies at index y * 48 + x.
    auto tile = [&](int x, int y) { return j["tiles"][y * 48 + x].get<int>(); };
    // The test accepts either of two tile values at 5,23.
    EXPECT_TRUE(tile(5, 23) == 60 || tile(5, 23) == 62);
    EXPECT_EQ(tile(30, 30), 91);
    EXPECT_NE(tile(10, 10), 129) << "the last stroke was undone";
    EXPECT_NE(tile(47, 21), tile(46, 21)) << "the shore is fitted across the seam";

    // The painted battlefield is a game's: a local game on it, a base founded beside the new city site.
    ASSERT_EQ(Cvtool("local new --map " + Path("q.Map") + " --players 2 --seed 3 " + Path("g.Sav")).code, 0);
    // The moves put the cursor at 26,30, four cells west of the painted city site, and found a
    // base there.
    std::ofstream(Path("moves.txt")) << "cursor 26,30\nbase\n";
    // act reads its moves from standard input and writes the result to a separate file, h.Sav. It
    // is given the data directory explicitly.
    const auto played = Cvtool("act " + Path("g.Sav") + " --player 0 --out " + Path("h.Sav") + " --data " +
                               CORVANE_DATA_DIR + " < " + Path("moves.txt"));
    ASSERT_EQ(played.code, 0) << played.err;
    // No "refused" on standard error means every scripted move was accepted.
    EXPECT_EQ(played.err.find("refused"), std::string::npos) << played.err;
    auto game = nlohmann::json::parse(Cvtool("sav dump " + Path("h.Sav")).out);
    ASSERT_EQ(game["objects"].size(), 1u);
    EXPECT_EQ(game["objects"][0]["type"], 3);

    std::ofstream(Path("bad.txt")) << "tool ocean\npaint 5,5\npaint 60,5\n";
    const auto bad =
        Cvtool("map paint " + Path("p.Map") + " --out " + Path("r.Map") + " < " + Path("bad.txt"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "line 3: cell 60,5 is outside the 48x48 map\n");
    EXPECT_FALSE(fs::exists(Path("r.Map")));
    // Without --out, map paint is a usage error and exits with 2.
    EXPECT_EQ(Cvtool("map paint " + Path("p.Map") + " < /dev/null").code, 2);
}

TEST_F(CvtoolTest, SavDumpRoundTripAndEconomy) {
    // The game is built directly through the document API, so the dump can be checked against
    // values the test set itself.
    corvane::CCorvane95Doc doc;
    corvane::SeededRandom random(1);
    doc.NewGame(1000, random);
    doc.CreateMap({.width = 48, .height = 48}, random);
    doc.SetMapPath("Borelia.Map");
    // Only player slot 1 is given a name and 1000 money, and playerCount says two players are in
    // play.
    doc.players[1].Reset("Oberst Wendt", 1000);
    doc.playerCount = 2;
    auto city = std::make_unique<corvane::City>();
    city->type = 1;
    city->owner = 1;
    city->population = 2000;
    city->taxRate = 50;
    city->food = 40;
    city->cityFlags = corvane::kCityBank;
    city->SetName("Kieselau");
    doc.AddObject(std::move(city));
    doc.AddObject(std::make_unique<corvane::Unit>());
    SaveGameFile(doc, Path("g.Sav"));

    auto dump = Cvtool("sav dump " + Path("g.Sav"));
    ASSERT_EQ(dump.code, 0) << dump.err;
    auto j = nlohmann::json::parse(dump.out);
    EXPECT_EQ(j["mapPath"], "Borelia.Map");
    // The dump lists 10 player slots, each with 10 relations, although only two players are in
    // play.
    EXPECT_EQ(j["players"].size(), 10u);
    EXPECT_EQ(j["players"][1]["name"], "Oberst Wendt");
    EXPECT_EQ(j["players"][1]["relations"].size(), 10u);
    // Loading reverses the stored order: the city, added first, comes first.
    EXPECT_EQ(j["objects"][0]["name"], "Kieselau");
    EXPECT_EQ(j["objects"][1]["kind"], "U");
    EXPECT_EQ(j["settingBytes"].get<std::string>().size(), 2u * 24u);
    EXPECT_EQ(j["map"]["tiles"].size(), 48u * 48u);

    // The second save of a file that was itself saved and reloaded has to equal the original byte
    // for byte, so loading and saving lose nothing.
    ASSERT_EQ(Cvtool("sav roundtrip " + Path("g.Sav") + " " + Path("r.Sav")).code, 0);
    ASSERT_EQ(Cvtool("sav roundtrip " + Path("r.Sav") + " " + Path("r2.Sav")).code, 0);
    auto read = [&](const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("r2.Sav"), read("g.Sav"));

    auto economy = Cvtool("sav economy " + Path("g.Sav") + " --player 1");
    ASSERT_EQ(economy.code, 0) << economy.err;
    auto e = nlohmann::json::parse(economy.out);
    ASSERT_EQ(e["cities"].size(), 1u);
    // The expected population is 2000 + 2000 * 1 / 100 = 2020, using integer arithmetic.
    EXPECT_EQ(e["cities"][0]["population"], 2000 + 2000 * 1 / 100);
    // Player 1 owns exactly one city, so the total income must equal that city's income.
    EXPECT_EQ(e["totalIncome"], e["cities"][0]["income"]);
    EXPECT_EQ(read("g.Sav"), read("r2.Sav")) << "economy leaves the file alone";
}

TEST_F(CvtoolTest, UnitsTable) {
    auto units = Cvtool(std::string("units --data ") + CORVANE_DATA_DIR);
    ASSERT_EQ(units.code, 0) << units.err;
    auto j = nlohmann::json::parse(units.out);
    // The table has one entry per unit type, 44 in all, indexed 0 to 43.
    ASSERT_EQ(j.size(), 44u);
    EXPECT_EQ(j[20]["name"], "Commando");
    EXPECT_EQ(j[20]["cost"], 88);
    EXPECT_EQ(j[0]["name"], "Sägewerke");
    EXPECT_EQ(j[43]["attack"], 99);
}

TEST_F(CvtoolTest, PicturesRoundTripThroughPng) {
    // A 48 by 52 map is rendered to PNG, which gives a non-square picture to convert.
    ASSERT_EQ(Cvtool("map new --width 48 --height 52 --seed 9 " + Path("m.Map")).code, 0);
    ASSERT_EQ(Cvtool("map render " + Path("m.Map") + " " + Path("m.png")).code, 0);
    auto made = Cvtool("pic from-png " + Path("m.png") + " " + Path("m.pic"));
    ASSERT_EQ(made.code, 0) << made.err;
    auto info = Cvtool("pic info " + Path("m.pic"));
    ASSERT_EQ(info.code, 0) << info.err;
    auto j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["width"], 48);
    EXPECT_EQ(j["height"], 52);
    EXPECT_EQ(j["paletteSize"], 256);
    // Back to PNG and in again on the same palette: the same picture, byte for byte.
    ASSERT_EQ(Cvtool("pic to-png " + Path("m.pic") + " " + Path("back.png")).code, 0);
    // Converting back with m.pic's palette keeps the colour indices the same, so the new picture
    // must equal m.pic byte for byte.
    ASSERT_EQ(
        Cvtool("pic from-png " + Path("back.png") + " " + Path("back.pic") + " --palette " + Path("m.pic"))
            .code,
        0);
    auto read = [&](const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("back.pic"), read("m.pic"));

    const std::string set = std::string(CORVANE_GAME_DIR) + "/Standard.Set";
    auto sheet = Cvtool("set sheet " + set + " " + Path("sheet.png") + " --zoom 2");
    ASSERT_EQ(sheet.code, 0) << sheet.err;
    // A sheet over 1000 bytes is a rough check that something was actually drawn.
    EXPECT_GT(fs::file_size(Path("sheet.png")), 1000u);
    // Zoom 2 is accepted, and zoom 3 is a usage error with exit code 2.
    EXPECT_EQ(Cvtool("set sheet " + set + " " + Path("sheet.png") + " --zoom 3").code, 2);
}

TEST_F(CvtoolTest, MusicInfoAndTheRoundTripThroughMidi) {
    const std::string piece = std::string(CORVANE_GAME_DIR) + "/Victory.mds";
    auto info = Cvtool("mds info " + piece);
    ASSERT_EQ(info.code, 0) << info.err;
    auto j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["ticksPerQuarter"], 480);
    EXPECT_EQ(j["twoWordEvents"], true);
    EXPECT_GT(j["blocks"], 1);
    EXPECT_GT(j["seconds"], 20.0);
    EXPECT_LT(j["seconds"], 40.0);
    EXPECT_EQ(j["programs"][0], 48); // strings under the fanfare, then the brass
    ASSERT_EQ(Cvtool("mds to-mid " + piece + " " + Path("v.mid")).code, 0);
    ASSERT_EQ(Cvtool("mds from-mid " + Path("v.mid") + " " + Path("v.mds")).code, 0);
    std::ifstream a(piece, std::ios::binary), b(Path("v.mds"), std::ios::binary);
    // Converting to MIDI and back must reproduce the shipped piece byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
    // The explicit length 12 keeps the embedded zero bytes; without it, the string would end at
    // the first \0.
    std::ofstream(Path("bad.mds")) << std::string("RIFF\x04\0\0\0WAVE", 12);
    auto bad = Cvtool("mds info " + Path("bad.mds"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("not a MIDI stream file"), std::string::npos) << bad.err;
}

TEST_F(CvtoolTest, ErrorsGoToStderrWithTheLibraryMessage) {
    std::ofstream(Path("bad.Map")) << "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    std::ofstream(Path("bad.Sav")) << "CVG3";
    // Each case gives the arguments, the expected exit code and the expected start of standard
    // error. Exit code 1 marks a file the library could not read, and 2 marks bad usage.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"map dump " + Path("bad.Map"), 1, "Not a Corvane MAP\n"},
        {"map dump " + Path("missing.Map"), 1, "Error reading file: " + Path("missing.Map") + "\n"},
        {"sav dump " + Path("bad.Sav"), 1, "Wrong GAME version\n"},
        {"sav economy " + Path("bad.Sav"), 2, "cvtool sav economy: --player N is required\n"},
        {"pic info " + Path("bad.Sav"), 1,
         "LoadPIC() PIC " + Path("bad.Sav") + " is too short for its header!"},
        {"map new --width 9 " + Path("x.Map"), 2,
         "cvtool map new: --width takes a whole number from 48 to 252\n"},
        {"frobnicate", 2, "cvtool: unknown command 'frobnicate' (see cvtool --help)\n"},
    };
    for (const auto& [args, code, firstLine] : cases) {
        auto r = Cvtool(args);
        EXPECT_EQ(r.code, code) << args;
        // Only the start of the message is compared, so the tool may add further text after it.
        EXPECT_EQ(r.err.substr(0, firstLine.size()), firstLine) << args;
        // On any error, standard output must stay empty.
        EXPECT_TRUE(r.out.empty()) << args;
    }
    auto help = Cvtool("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"map dump", "map classes", "map new", "map render", "sav dump",
                                "sav roundtrip", "sav economy", "units"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

TEST_F(CvtoolTest, AnAreasHelpListsItsCommandsWithTheirUsage) {
    // Each area's --help must show the usage of its own commands and no usage line of any other
    // area.
    const std::vector<std::pair<std::string, std::vector<std::string>>> areas = {
        {"local",
         {"cvtool local new --map MAP", "cvtool local endturn GAME.Sav", "cvtool local preview GAME.Sav",
          "cvtool local mail GAME.Sav --to RECIPIENTS"}},
        {"map",
         {"cvtool map dump FILE.Map", "cvtool map classes", "cvtool map new",
          "cvtool map paint MAP.Map --out", "cvtool map render"}},
        {"sav", {"cvtool sav dump FILE.Sav", "cvtool sav roundtrip", "cvtool sav economy"}},
        {"pic", {"cvtool pic info", "cvtool pic to-png", "cvtool pic from-png"}},
        {"set", {"cvtool set sheet"}},
        {"mds",
         {"cvtool mds info FILE.mds", "cvtool mds to-mid IN.mds OUT.mid",
          "cvtool mds from-mid IN.mid OUT.mds"}},
        {"archive", {"cvtool archive build --title TITLE", "cvtool archive list", "cvtool archive extract"}},
        {"report", {"cvtool report translate [--utf8]"}},
        {"act", {"cvtool act GAME.Sav --player N"}},
        {"path", {"cvtool path GAME.Sav"}},
        {"units", {"cvtool units [--data DIR]"}},
    };
    for (const auto& [area, commands] : areas) {
        const auto r = Cvtool(area + " --help");
        EXPECT_EQ(r.code, 0) << area << ": " << r.err;
        EXPECT_EQ(r.err, "") << area;
        for (const auto& command : commands)
            EXPECT_NE(r.out.find(command), std::string::npos) << area << ": " << command << "\n" << r.out;
        for (const auto& [other, unused] : areas) {
            if (other != area) {
                // The pattern matches a help line that starts with two spaces and "cvtool"
                // followed by another area's name.
                EXPECT_EQ(r.out.find("\n  cvtool " + other + " "), std::string::npos)
                    << area << " lists " << other;
            }
        }
    }
    // An area name alone is still not a command (exit code 2), and an unknown name stays an error
    // even with --help.
    EXPECT_EQ(Cvtool("local").code, 2) << "without --help an area is still no command";
    EXPECT_EQ(Cvtool("frobnicate --help").code, 2);
}

} // namespace
