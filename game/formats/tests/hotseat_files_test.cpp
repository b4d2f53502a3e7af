// Hot-seat mail and war-report files, the report port that writes them, and the translation of event
// lines into German.
#include "game/testing/rules_game.h"

#include "game/formats/hotseat_files.h"
#include "game/formats/war_report_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

TEST(HotSeatFiles, ReportFileStartsWithItsHeaderAndAppends) {
    TempDir t("corvane_hotseat_report");
    // The Latin-1 "\xE4" in the name comes out in the path as the UTF-8 "ä" of the expected
    // literal.
    const auto path = ReportFilePath(t.Game(), "B\xE4r");
    EXPECT_EQ(path, t.Game() + ".Report.Bär");
    // Slash and backslash become underscores, so "../x\y" stays one name: the game path, a dot,
    // then ".._x_y".
    EXPECT_EQ(MailFilePath(t.Game(), "../x\\y"), t.Game() + "..._x_y") << "never into another directory";
    ASSERT_TRUE(AppendReportFile(path, "IDS_BASESPIED"));
    ASSERT_TRUE(AppendReportFile(path, "IDS_CITYNUKED,Kieselau"));
    // The header is written only when the file is new, and each line ends in CRLF.
    EXPECT_EQ(Slurp(path), std::string(kWarReportHeader) + "IDS_BASESPIED\r\nIDS_CITYNUKED,Kieselau\r\n");
}

TEST(HotSeatFiles, WarReportIsTakenOnlyWhenLongerThan130Bytes) {
    TempDir t("corvane_hotseat_130");
    const auto path = ReportFilePath(t.Game(), "Anna");
    const std::size_t header = std::strlen(kWarReportHeader);
    // The header, then 130 - header - 2 letters, then the CRLF add up to exactly 130 bytes.
    AppendReportFile(path, std::string(130 - header - 2, 'x')); // exactly 130 bytes
    ASSERT_EQ(fs::file_size(path), 130u);
    auto d = TakeHotSeatMessages(t.Game(), "Anna");
    // At exactly 130 bytes the report is not taken; one more line pushes it over, and it is then
    // taken with sender "War Report!" and deleted.
    EXPECT_FALSE(d.warReport);
    EXPECT_TRUE(fs::exists(path)) << "kept for the next turn";
    EXPECT_FALSE(d.hadMailFile);

    AppendReportFile(path, "IDS_UNITDESTROYED,21");
    d = TakeHotSeatMessages(t.Game(), "Anna");
    ASSERT_TRUE(d.warReport);
    EXPECT_TRUE(d.warReport->warReport);
    EXPECT_EQ(d.warReport->sender, "War Report!");
    EXPECT_EQ(d.warReport->body.back(), "IDS_UNITDESTROYED,21");
    EXPECT_FALSE(fs::exists(path));
}

TEST(HotSeatFiles, MailIsAppendedReadBackAndDeleted) {
    TempDir t("corvane_hotseat_mail");
    const auto path = MailFilePath(t.Game(), "Anna");
    ASSERT_TRUE(
        AppendMailFile(path, "Bert", "Dec 13 2026 01:02:03", "Hallo", {"Zeile 1", "[END]", "Zeile 3"}));
    ASSERT_TRUE(AppendMailFile(path, "Chen", "Dec 14 2026 01:02:03", "Zwei\r\nZeilen", {}));
    EXPECT_TRUE(Slurp(path).starts_with("New Mail\r\nFrom: Bert\r\nDate: Dec 13 2026 01:02:03\r\n"
                                        "Subject: Hallo\r\nZeile 1\r\n [END]\r\nZeile 3\r\n[END]\r\n"));
    // Sender and subject keep their "From: " and "Subject: " prefixes. A subject containing CRLF
    // keeps only its first line, an empty body reads back as one empty line, and the file is
    // deleted once taken.
    const auto d = TakeHotSeatMessages(t.Game(), "Anna");
    EXPECT_TRUE(d.hadMailFile);
    ASSERT_EQ(d.mail.size(), 2u);
    EXPECT_EQ(d.mail[0].sender, "From: Bert");
    EXPECT_EQ(d.mail[0].subject, "Subject: Hallo");
    EXPECT_EQ(d.mail[0].body, (std::vector<std::string>{"Zeile 1", " [END]", "Zeile 3"}));
    EXPECT_EQ(d.mail[1].subject, "Subject: Zwei");
    EXPECT_EQ(d.mail[1].body, std::vector<std::string>{""});
    EXPECT_FALSE(fs::exists(path));
}

TEST(HotSeatFiles, MailDateIsInEnglish) {
    // The date is in local time, so second zero may fall on either side of midnight; the text is
    // always 20 characters long.
    const auto date = MailDate(0);
    EXPECT_TRUE(date.starts_with("Jan 01 1970") || date.starts_with("Dec 31 1969")) << date;
    EXPECT_EQ(date.size(), std::string("Jan 01 1970 00:00:00").size());
}

TEST(HotSeatFiles, ReaderTextAndRecipientChoices) {
    std::vector<std::string> names(60, "Unit");
    names[21] = "Striker";
    MailMessage report{
        "War Report!", "", "", {"Actions reported since last turn:", "IDS_UNITDESTROYED,21"}, true};
    // A war report's lines are translated with the unit names and joined with CRLF.
    EXPECT_EQ(ReaderText(report, names), "Actions reported since last turn:\r\nStriker zerstört!");
    // The literal is split because "\xDFe" would read as one hex escape. Plain mail is converted
    // from Latin-1 but not translated, and its "!HideDelete" line is left out of the text while
    // making HidesReadBox true.
    MailMessage mail{"From: Bert",
                     "",
                     "",
                     {"Gr\xFC\xDF"
                      "e",
                      "!HideDelete", "IDS_BASESPIED"},
                     false};
    EXPECT_EQ(ReaderText(mail, names), "Grüße\r\nIDS_BASESPIED") << "plain mail is not translated";
    EXPECT_TRUE(HidesReadBox(mail));
    EXPECT_FALSE(HidesReadBox(report));

    test::RulesGame g;
    g.P(2).SetStatus(kStatusDeadA);
    EXPECT_EQ(MailRecipientChoices(g.doc), (std::vector<std::string>{"*ALL*", "B\xE4r"}));
    // With gameOptions 0x02, the second choice becomes "*ALLIES*".
    g.doc.gameOptions = 0x02;
    EXPECT_EQ(MailRecipientChoices(g.doc)[1], "*ALLIES*");
}

// Stored over another game, a game takes its place wholly: the old game's mail, reports and orders go,
// the new game's own files follow it there.
TEST(HotSeatFiles, AGameStoredOverAnotherLeavesNothingOfTheOldBeside) {
    TempDir t("corvane_hotseat_over");
    const std::string old = (t.dir / "Alt.Sav").string();
    const std::string fresh = (t.dir / "Neu.Sav").string();
    ASSERT_TRUE(
        AppendMailFile(MailFilePath(old, "Anna"), "Bert", "Dec 13 2026 10:00:00", "Alt", {"alte Post"}));
    ASSERT_TRUE(AppendReportFile(ReportFilePath(old, "Bert"), "IDS_BASESPIED"));
    std::ofstream(old + ".Routes") << "7 1 2\n";
    std::ofstream(t.dir / "Alt.Sav2.Anna") << "another game's file";
    ASSERT_TRUE(
        AppendMailFile(MailFilePath(fresh, "Anna"), "Carla", "Dec 13 2026 11:00:00", "Neu", {"neue Post"}));

    CCorvane95Doc doc;
    doc.playerCount = 2;
    doc.players[0].SetName("Anna");
    doc.players[1].SetName("Carla");
    // The old game's mail gives way to the new game's. Its report, for a name not among the
    // players, and its routes file are removed, while "Alt.Sav2.Anna", another game's file sharing
    // the prefix, stays.
    MoveHotSeatFiles(doc, fresh, old);
    const auto mail = ReadMailFile(MailFilePath(old, "Anna"));
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].subject, "Subject: Neu"); // the old game's "Alt" is gone
    EXPECT_FALSE(fs::exists(ReportFilePath(old, "Bert")));
    EXPECT_FALSE(fs::exists(old + ".Routes"));
    EXPECT_TRUE(fs::exists(t.dir / "Alt.Sav2.Anna"));
}

TEST(WarReportText, TranslationTable) {
    // Names are indexed by unit type. Id 99, past the 60 entries, still gives "Unit", and 277 uses
    // its low byte, 277 - 256 = 21, "Striker".
    std::vector<std::string> names(60, "Unit");
    names[11] = "Soldat";
    names[21] = "Striker";
    names[31] = "Cargo";
    names[8] = "Gold Mine";
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"IDS_INITIATED_REBELLION,Bert", "Eine REBELLION gegen Bert wurde begonnen!"},
        {"IDS_BREAKS_TREATY,Bert", "Bricht den Friedensvertrag mit Bert!"},
        {"IDS_INITIATED_WAR,Bert", "KRIEG mit Bert wurde ausgelöst!"},
        {"IDS_CITY_OF_CAPTURED,Kieselau", "Die Stadt Kieselau wurde eingenommen"},
        {"IDS_KILLPLAYER,Bert", "*Berts Basis wurde eingenommen!*"},
        {"IDS_CITYINVADE,Kieselau", "Die Stadt Kieselau wurde vom Gegner EINGENOMMEN!!"},
        {"IDS_CITYNUKED,Kieselau", "Die Stadt Kieselau wurde ATOMISIERT!"},
        {"IDS_ENTERSGAME,B\xE4r", "\r\nBär betritt das Spiel..."},
        {"IDS_SIGNS_TREATY_WITH,Bert", "schließt einen Friedensvertrag mit Bert ab!"},
        {"IDS_FARMDESTROYED,Kieselau", "Der Bauernhof bei Kieselau wurde zerstört!"},
        {"IDS_CITYSPIED,Kieselau", "Die Stadt Kieselau wurde AUSSPIONIERT!"},
        {"IDS_CITYATTACKED,Kieselau,3",
         "Die Stadt Kieselau wird ANGEGRIFFEN!! 3 Befestigung(en) sind noch vorhanden."},
        {"IDS_ONTARGET,Bert,Kieselau", " auf Bert's Kieselau"},
        {"IDS_NUCLEAR_DETECTED", "Der Einsatz von NUKLEARWAFFEN wurde festgestellt"},
        {"IDS_BASESPIED", "Unsere BASIS wurde AUSSPIONIERT!!"},
        {"IDS_CAPTURED,8", "Gold Mine eingenommen"},
        {"IDS_TECHSTOLEN,21", "... und sie raubten das Geheimnis der Striker Einheit!"},
        {"IDS_UNITNUKED,11", "Soldat wurde ATOMISIERT!"},
        {"IDS_UNITDESTROYED,277", "Striker zerstört!"}, // the low byte names the unit
        {"IDS_UNITATTACKED,21,3", "Striker angegriffen! 3 Einheit(en) vernichtet."},
        {"IDS_UNITCONTAINED,31,11", "\\ Cargo enthielt Soldat..."},
        {"IDS_CITYNUKED,Neu,stadt", "Die Stadt Neu,stadt wurde ATOMISIERT!"}, // the whole rest
        {"IDS_UNITDESTROYED,99", "Unit zerstört!"},
        {"IDS_SOMETHINGELSE,1", "IDS_SOMETHINGELSE,1"},
        {"IDS_CITYNUKED", "IDS_CITYNUKED"},
        {"IDS_UNITATTACKED,21", "IDS_UNITATTACKED,21"},
        {"Actions reported since last turn:", "Actions reported since last turn:"},
        {"Gr\xFC\xDF"
         "e",
         "Grüße"},
        {"", ""},
    };
    // Unknown keys, lines missing an argument and plain text come back unchanged; a city name
    // containing a comma takes the whole rest of the line.
    for (const auto& c : cases)
        EXPECT_EQ(TranslateReportLine(c.line, names), c.text) << c.line;
}

} // namespace
} // namespace corvane
