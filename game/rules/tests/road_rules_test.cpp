// Roads: the diagonal rule that joins a new road to one touching it only at a corner.
#include "game/testing/rules_game.h"

#include "game/rules/road_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(Roads, DiagonalNeighbourGetsASideCell) {
    struct Case {
        int roadX, roadY; // an existing road diagonal to (10, 10)
        int sideX, sideY;
    };
    for (const Case c : {Case{9, 9, 10, 9}, Case{11, 9, 10, 9}, Case{9, 11, 10, 11}, Case{11, 11, 10, 11}}) {
        RulesGame g;
        g.doc.SetTile(c.roadX, c.roadY, 36);
        auto side = DiagonalJoinCell(g.doc, 10, 10);
        ASSERT_TRUE(side);
        EXPECT_EQ(*side, (Cell{std::uint8_t(c.sideX), std::uint8_t(c.sideY)}));
    }
    RulesGame g;
    g.doc.SetTile(9, 9, 36);
    g.doc.SetTile(10, 9, 4); // forest north: not the class of the grass cell, so the west cell joins
    auto side = DiagonalJoinCell(g.doc, 10, 10);
    ASSERT_TRUE(side);
    EXPECT_EQ(*side, (Cell{9, 10}));
    g.doc.SetTile(0, 1, 36);
    EXPECT_FALSE(DiagonalJoinCell(g.doc, 1, 0)); // on the border: the road stands alone
}

} // namespace
} // namespace corvane
