// The statistics window of a game set up the way the new-game dialogs do it: the players only, each
// readable in its own colour.
#include "dialog_test_env.h"

#include "game/play/local_game.h"
#include "ui/client_graphics.h"
#include "ui/statistics.h"
#include "ui/statistics_dialog.h"

namespace corvane::test {
namespace {

// The suggestions fill all ten slots, the players added take the first ones; what is left stays behind
// the player count, one suggestion repeating a player's name.
struct SuggestedGame : DialogGame {
    explicit SuggestedGame(const std::vector<std::string>& players) {
        SuggestPlayerNames(doc, Sources(), "Adler", {"Chen", "Dora", "Emil", "Fritz", "Gustav"});
        doc.playerCount = 0;
        for (const std::string& name : players)
            AddLocalPlayer(doc, Sources(), name);
        for (int p = 0; p < doc.playerCount; ++p)
            AddCity(p, 2 + 2 * p, 2 + 2 * p, 0, 100 + 40 * p);
        Graphics().EnsureLoaded();
    }
};

TEST(StatisticsDialog, ShowsThePlayersOnly) {
    SuggestedGame game({"Adler", "Chen", "Dora"});
    ASSERT_EQ(game.doc.playerCount, 3);
    ASSERT_FALSE(game.doc.players[9].Name().empty());
    StatisticsDialog dialog(game.doc);
    dialog.Show(2);
    SaveWindowShot(&dialog, "statistics_three.png");
    for (int statistic = 0; statistic < kStatisticCount; ++statistic) {
        const auto values = StatisticValues(game.doc, statistic, Graphics().sprites);
        ASSERT_EQ(values.size(), 3u) << statistic;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(values[static_cast<std::size_t>(p)].slot, p);
    }
}

TEST(StatisticsDialog, EveryColourOnItsBacking) {
    SuggestedGame game({"Adler", "Bert", "Chen", "Dora", "Emil", "Fritz", "Gustav", "Hanna", "Ida", "Jan"});
    StatisticsDialog dialog(game.doc);
    // Each legend text stands out from what is right round it: its outline, or else the window.
    const QColor window = dialog.palette().color(QPalette::Window);
    for (int p = 0; p < kPlayerColourCount; ++p) {
        const Rgb c = Graphics().Colours()[Graphics().sprites.PlayerColour(p)];
        const QColor text(c.r, c.g, c.b);
        const QColor outline = LegendOutline(text, window);
        EXPECT_GE(ContrastRatio(text, outline.isValid() ? outline : window), 3.0) << "player " << p;
    }
    dialog.Show(2);
    SaveWindowShot(&dialog, "statistics_ten.png");
}

} // namespace
} // namespace corvane::test
