// Peace offers, answers and acknowledgements as the person makes them, and what is sent.
#include "game/testing/rules_game.h"

#include "game/play/diplomacy_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using test::RulesGame;

TEST(Peace, OfferAcceptAcknowledge) {
    RulesGame g;
    ASSERT_TRUE(OfferPeace(g.ctx, 1, 60));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::PeaceOffer);
    EXPECT_EQ(g.P(0).AmountTo(1), 60);
    EXPECT_TRUE(g.Sent("OFFERPEACE 1,60"));

    // Player 1 answers at his turn.
    g.doc.localPlayer = 1;
    ASSERT_TRUE(AcceptPeace(g.ctx, 0));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::AcceptPeace);
    EXPECT_EQ(g.P(1).RelationTo(0), Relation::PeaceTreaty);
    EXPECT_EQ(g.P(1).AmountTo(0), 60);
    EXPECT_TRUE(g.Sent("ACCEPTPEACE 0"));
    EXPECT_FALSE(AcceptPeace(g.ctx, 0)); // no offer is waiting any more

    // Back to player 0, who takes note.
    g.doc.localPlayer = 0;
    ASSERT_TRUE(Acknowledge(g.ctx, 1));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::PeaceTreaty);
    EXPECT_TRUE(g.Sent("ACKPEACE 1"));
    g.link.lines.clear();
    EXPECT_FALSE(Acknowledge(g.ctx, 1)); // nothing more to note
    EXPECT_TRUE(g.link.lines.empty());
}

// At one computer the offered player is asked at his turn start; his answer makes or refuses the treaty,
// and the offerer takes note at his next turn.
TEST(Peace, AnOfferIsPutToThePlayerAtHisTurnStart) {
    for (const bool yes : {true, false}) {
        RulesGame g;
        ASSERT_TRUE(OfferPeace(g.ctx, 1, 60));
        g.doc.localPlayer = 1;
        g.user.answers = {yes};
        g.link.lines.clear();
        DiplomacyStep(g.ctx);
        EXPECT_TRUE(g.user.Saw("ask 63125")) << yes;
        EXPECT_TRUE(g.Sent(yes ? "ACCEPTPEACE 0" : "REJECTPEACE 0")) << yes;
        EXPECT_EQ(g.P(1).RelationTo(0), yes ? Relation::PeaceTreaty : Relation::Neutral) << yes;

        g.doc.localPlayer = 0;
        g.user.answers.clear();
        DiplomacyStep(g.ctx);
        EXPECT_EQ(g.P(0).RelationTo(1), yes ? Relation::PeaceTreaty : Relation::Neutral) << yes;
        EXPECT_TRUE(g.Sent("ACKPEACE 1")) << yes;
        // The offerer is asked nothing: only the offered player was.
        EXPECT_EQ(std::count(g.user.log.begin(), g.user.log.end(), "ask 63125"), 1) << yes;
    }
}

TEST(Peace, AcknowledgementTable) {
    struct Case {
        Relation mine, theirs;
        int myAmount;
        Relation mineAfter, theirsAfter;
        int myAmountAfter, theirAmountAfter;
    };
    const Case cases[] = {
        {Relation::AcceptPeace, Relation::PeaceTreaty, 40, Relation::PeaceTreaty, Relation::PeaceTreaty, 40,
         30},
        {Relation::RejectPeace, Relation::Neutral, 40, Relation::Neutral, Relation::Neutral, 0, 30},
        {Relation::PeaceTreaty, Relation::WarDeclared, 40, Relation::War, Relation::War, 0, 0},
        {Relation::Neutral, Relation::WarDeclared, 40, Relation::War, Relation::War, 40, 30},
        {Relation::PeaceTreaty, Relation::Rebel, 40, Relation::Rebellion, Relation::Rebellion, 0, 0},
    };
    for (const auto& c : cases) {
        RulesGame g;
        g.P(0).SetRelationTo(1, c.mine);
        g.P(1).SetRelationTo(0, c.theirs);
        g.P(0).SetAmountTo(1, static_cast<std::uint8_t>(c.myAmount));
        g.P(1).SetAmountTo(0, 30);
        ASSERT_TRUE(Acknowledge(g.ctx, 1)) << int(c.mine) << "/" << int(c.theirs);
        EXPECT_EQ(g.P(0).RelationTo(1), c.mineAfter);
        EXPECT_EQ(g.P(1).RelationTo(0), c.theirsAfter);
        EXPECT_EQ(g.P(0).AmountTo(1), c.myAmountAfter);
        EXPECT_EQ(g.P(1).AmountTo(0), c.theirAmountAfter);
    }
}

TEST(Peace, OfferChecks) {
    RulesGame g;
    EXPECT_FALSE(OfferPeace(g.ctx, 0, 10));  // oneself
    EXPECT_FALSE(OfferPeace(g.ctx, 1, 101)); // $0 to $100
    EXPECT_FALSE(OfferPeace(g.ctx, 5, 10));  // no such player in this game
    g.P(2).SetStatus(0);
    EXPECT_FALSE(OfferPeace(g.ctx, 2, 10)); // no base yet
    g.Relate(0, 1, Relation::PeaceTreaty);
    EXPECT_FALSE(OfferPeace(g.ctx, 1, 10)); // a treaty holds already
    g.Relate(0, 1, Relation::War);
    EXPECT_TRUE(OfferPeace(g.ctx, 1, 0));
    RulesGame h;
    h.doc.gameOptions = kGameOptionNoPeace;
    EXPECT_FALSE(OfferPeace(h.ctx, 1, 10));
    EXPECT_TRUE(h.user.Saw("message 62403"));
}

TEST(Peace, RejectionIsNotedAsNeutral) {
    RulesGame g;
    g.P(1).SetRelationTo(0, Relation::PeaceOffer);
    ASSERT_TRUE(RejectPeace(g.ctx, 1));
    EXPECT_EQ(g.P(1).RelationTo(0), Relation::RejectPeace);
    EXPECT_TRUE(g.Sent("REJECTPEACE 1"));
}

} // namespace
} // namespace corvane
