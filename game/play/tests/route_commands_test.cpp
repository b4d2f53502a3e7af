// "Geh zu" in play: refused when the search gives up, walked otherwise (on at the next turns when it is
// longer than the moves left), and stopped where the battlefield changed since the route was made.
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

// A route longer than the moves left is walked as far as they go and goes on at the next turns until
// the unit arrives; a route that is lost, or another order, ends it.
TEST(GoTo, ARouteBeyondTheTurnGoesOnAtTheNextTurns) {
    RulesGame g(20, 20);
    Unit& u = g.AddUnit(0, 22, 2, 2); // Tiger: 7 moves, two a step on grass
    EXPECT_TRUE(GoTo(g.ctx, u, 14, 2));
    EXPECT_EQ(u.x, 6); // the last step takes the last move
    EXPECT_EQ(g.user.Args("status 63126"), (std::vector<std::string>{"17"}));
    EXPECT_EQ(g.ctx.routes.at(u.id), (RouteTarget{14, 2}));
    u.moves = 17; // the next turn
    EXPECT_EQ(ContinueRoutes(g.ctx), 1);
    EXPECT_EQ(u.x, 10);
    EXPECT_TRUE(g.ctx.routes.contains(u.id));
    u.moves = 17;
    EXPECT_EQ(ContinueRoutes(g.ctx), 1);
    EXPECT_EQ(u.x, 14);
    EXPECT_FALSE(g.ctx.routes.contains(u.id)); // arrived

    EXPECT_TRUE(GoTo(g.ctx, u, 4, 2));
    ASSERT_TRUE(g.ctx.routes.contains(u.id));
    CancelRoute(g.ctx, u.id);
    EXPECT_TRUE(g.ctx.routes.empty());

    EXPECT_TRUE(GoTo(g.ctx, u, 18, 2));
    ASSERT_TRUE(g.ctx.routes.contains(u.id));
    g.AddUnit(1, 11, 18, 2); // the target is taken: no way left
    u.moves = 17;
    EXPECT_EQ(ContinueRoutes(g.ctx), 0);
    EXPECT_FALSE(g.ctx.routes.contains(u.id));
    EXPECT_TRUE(g.user.Saw("status 63127"));

    EXPECT_TRUE(GoTo(g.ctx, u, 16, 2)); // within this turn: no order is left behind
    EXPECT_TRUE(g.ctx.routes.empty());
    EXPECT_GT(g.RecordsSent(), 3);
}

TEST(GoTo, WalkStopsWhereTheBattlefieldChanged) {
    RulesGame g(20, 20);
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
