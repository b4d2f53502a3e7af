// "Geh zu" in play: refused when the search gives up or the route is too long, walked otherwise, and
// stopped where the battlefield changed since the route was made.
#include "game/testing/rules_game.h"

#include "game/play/route_commands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

class FixedTicks final : public TickSource {
public:
    std::uint64_t Milliseconds() override { return now += step; }
    std::uint64_t now = 0;
    std::uint64_t step = 0;
};

TEST(GoTo, RefusedWhenTheTimeGuardGivesUp) {
    RulesGame g(252, 252);
    Unit& u = g.AddUnit(0, 11, 1, 1);
    FixedTicks ticks;
    ticks.step = 3001;
    g.ctx.ticks = &ticks;
    EXPECT_FALSE(GoTo(g.ctx, u, 250, 250));
    EXPECT_TRUE(g.user.Saw("status 62295"));
    EXPECT_TRUE(g.user.Saw("sound Pinpon.Wav"));
    EXPECT_EQ(u.x, 1);
}

TEST(GoTo, TooFarWalkAndStop) {
    RulesGame g(20, 20);
    Unit& u = g.AddUnit(0, 22, 2, 2); // Tiger: 7 moves
    EXPECT_FALSE(GoTo(g.ctx, u, 10, 2));
    EXPECT_TRUE(g.user.Saw("status 62294"));
    EXPECT_EQ(g.user.Args("status 62294"), (std::vector<std::string>{"16"}));
    EXPECT_TRUE(GoTo(g.ctx, u, 5, 2));
    EXPECT_EQ(u.x, 5);
    EXPECT_EQ(u.moves, 11);
    EXPECT_EQ(g.RecordsSent(), 3);
    // A cell that filled up since the route was made stops the walk before it.
    Unit& w = g.AddUnit(0, 22, 2, 8);
    auto path = FindPath(g.doc, 0, w, 6, 8, *g.ctx.ticks);
    ASSERT_TRUE(path);
    g.AddUnit(1, 11, path->cells[1].x, path->cells[1].y);
    EXPECT_EQ(WalkPath(g.ctx, w, *path), 1);
    EXPECT_EQ(w.x, path->cells[0].x);
    EXPECT_EQ(w.y, path->cells[0].y);
}

} // namespace
} // namespace corvane
