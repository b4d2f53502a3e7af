// Statistics: the values per player, the territory count and the bar positions.
#include "game/testing/test_support.h"
#include "test_graphic_set.h"

#include "ui/statistics.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Statistics, BarPositions) {
    // The bars share the width out among the players: half of each share, at most a fifth of the width.
    struct Case {
        std::vector<int> values;
        std::vector<int> xs;
        int width;
    };
    // The full width is 100. One bar gets the cap of 20, centred at 40. Three get shares of 33,
    // half of that is 16, and bar i starts at 33 i + (33 - 16) / 2, giving 8, 41 and 74. Ten get
    // shares of 10, width 5, starting at 2.
    const Case cases[] = {
        {{7}, {40}, 20},
        {{10, 5, 0}, {8, 41, 74}, 16},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 12, 22, 32, 42, 52, 62, 72, 82, 92}, 5},
    };
    for (const Case& c : cases) {
        const auto bars = BarPositions(c.values);
        ASSERT_EQ(bars.size(), c.xs.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].x, c.xs[i]) << c.values.size() << " bars, bar " << i;
            EXPECT_EQ(bars[i].width, c.width) << c.values.size() << " bars, bar " << i;
        }
    }

    const auto one = BarPositions({7});
    // Tops scale against the largest value: the largest bar's top is 10 and a zero bar's is 100,
    // so 5 of 10 lands halfway, at 55.
    EXPECT_EQ(one[0].top, 10);
    const auto three = BarPositions({10, 5, 0});
    EXPECT_EQ(three[0].top, 10);
    EXPECT_EQ(three[1].top, 55);
    EXPECT_EQ(three[2].top, 100);

    // With every value zero there is nothing to scale against, and no bar is made.
    EXPECT_TRUE(BarPositions({0, 0}).empty());
}

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::CreatePinnedMap(doc, {48, 48, false, false, 10, "", ""});
        // Three players; the slots behind them keep names suggested for a new game but unused.
        doc.playerCount = 3;
        doc.players[0].SetName("Anna");
        doc.players[1].SetName("Bert");
        doc.players[2].SetName("Carl");
        // Slot 3 repeats a listed player's name and slot 7 carries losses of 9; the tests below
        // show that neither reaches the listing or the values.
        doc.players[3].SetName("Anna");
        doc.players[7].SetName("Dirk");
        doc.players[7].SetUnitsLost(9);
        doc.players[2].SetUnitsLost(4);
        doc.players[0].SetUnitsDestroyed(4);
        Add(std::make_unique<City>(), 4, 0, 10, 10);
        Add(std::make_unique<City>(), 1, 0, 0, 0);
        Add(std::make_unique<Mine>(), 8, 2, 30, 30);
        Add(std::make_unique<Unit>(), 11, 2, 31, 30);
        // The casts take object ids to start at 1 in the order of adding, which makes the first
        // city 1 and the mine 3.
        static_cast<City&>(*doc.objects.FindById(1)).population = 150;
        static_cast<Mine&>(*doc.objects.FindById(3)).mineFlags = kMineFactory;
    }

    void Add(std::unique_ptr<GameObject> o, int type, int owner, int x, int y) {
        o->type = static_cast<std::uint8_t>(type);
        o->owner = static_cast<std::uint8_t>(owner);
        o->x = static_cast<std::uint8_t>(x);
        o->y = static_cast<std::uint8_t>(y);
        doc.AddObject(std::move(o));
    }

    // Collects the values in the order StatisticValues returns the players, which the listing test
    // pins to slots 0, 1 and 2.
    std::vector<int> Values(int statistic) {
        std::vector<int> v;
        for (const StatPlayer& p : StatisticValues(doc, statistic, test::TestSprites()))
            v.push_back(p.value);
        return v;
    }

    CCorvane95Doc doc;
};

TEST_F(StatisticsTest, ValuesPerPlayer) {
    // A disc of radius 5 has 69 cells; the one in the corner keeps a quarter of it and its edges.
    EXPECT_EQ(Values(0), (std::vector<int>{69 + 22, 0, 69}));
    EXPECT_EQ(Values(1), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Values(2), (std::vector<int>{1500, 0, 0}));
    EXPECT_EQ(Values(3), (std::vector<int>{0, 0, 30}));
    EXPECT_EQ(Values(4), (std::vector<int>{0, 0, 1}));
    // Statistics 5 and 6 read the destroyed and lost counts set in SetUp. Slot 7's losses of 9 do
    // not count because it lies beyond playerCount.
    EXPECT_EQ(Values(5), (std::vector<int>{4, 0, 0}));
    EXPECT_EQ(Values(6), (std::vector<int>{0, 0, 4}));
}

TEST_F(StatisticsTest, ListsThePlayersOnly) {
    std::vector<int> slots;
    std::vector<std::string> names;
    for (const StatPlayer& p : StatisticValues(doc, 6, test::TestSprites())) {
        slots.push_back(p.slot);
        names.push_back(p.name);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Bert", "Carl"}));
}

TEST_F(StatisticsTest, BarChartPaintsEachPlayersColour) {
    // Statistic 2 gives 1500, 0 and 0. Player 0's bar spans columns 8 to 23, from top 10 down to
    // 99. Player 1's zero bar around column 50 leaves ground colour, terrain swatch 3, down to the
    // bottom.
    const PicImage chart =
        BarChart(StatisticValues(doc, 2, test::TestSprites()), test::TestSprites(), Palette{});
    EXPECT_EQ(chart.Pixel(10, 99), test::PlayerColourIndex(0));
    EXPECT_EQ(chart.Pixel(10, 10), test::PlayerColourIndex(0));
    EXPECT_EQ(chart.Pixel(10, 9), test::TerrainColourIndex(3));
    EXPECT_EQ(chart.Pixel(50, 99), test::TerrainColourIndex(3));
}

} // namespace
} // namespace corvane
