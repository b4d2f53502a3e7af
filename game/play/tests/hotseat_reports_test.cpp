// The hot-seat report port: who gets a line or a mail, and when it is written.
#include "game/play/hotseat_reports.h"
#include "game/testing/rules_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane {
namespace {

namespace fs = std::filesystem;

using test::Slurp;
using test::TempDir;

TEST(HotSeatReports, PortWritesToEveryOtherLivingPlayerNamed) {
    TempDir t("corvane_hotseat_port");
    test::RulesGame g;
    g.doc.playerCount = 4;
    g.P(3).Reset("Dora", 1000);
    g.P(3).SetStatus(kStatusBaseEstablished | kStatusDeadB);
    HotSeatReportPort port(g.doc, g.clock);
    EXPECT_EQ(port.Recipients("*ALL*"), (std::vector<int>{1, 2}));
    EXPECT_EQ(port.Recipients("b\xC4r ; chen;Adler"), (std::vector<int>{1, 2})) << "never to oneself";
    EXPECT_TRUE(port.Recipients("*ALLIES*").empty());
    g.Relate(0, 2, Relation::Allied);
    EXPECT_EQ(port.Recipients("*allies*"), std::vector<int>{2});

    port.Report("*ALL*", "IDS_BASESPIED"); // no game path yet: kept until there is one
    g.doc.localPlayer = 1;                 // the next player's turn does not change who gets it
    port.SetGamePath(t.Game());
    EXPECT_FALSE(fs::exists(ReportFilePath(t.Game(), "Adler")));
    EXPECT_TRUE(Slurp(ReportFilePath(t.Game(), "Chen")).ends_with("IDS_BASESPIED\r\n"));
    EXPECT_TRUE(fs::exists(ReportFilePath(t.Game(), "B\xE4r")));
    port.SendMail("B\xE4r", "Adler", "Gru\xDF", {"Hallo"});
    const auto mail = ReadMailFile(MailFilePath(t.Game(), "Adler"));
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].sender, "From: B\xE4r");
    EXPECT_EQ(mail[0].subject, "Subject: Gru\xDF");
    EXPECT_FALSE(fs::exists(MailFilePath(t.Game(), "Dora")));
}

} // namespace
} // namespace corvane
