// Peace offers, answers, acknowledgements and declarations as pure checks and changes of the game.
#include "game/testing/rules_game.h"

#include "game/rules/diplomacy_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::RulesGame;

TEST(PeaceRules, OfferAnswerAndNoteChangeBothSides) {
    RulesGame g;
    // An offer from 0 to 1 for 60 sets player 0's relation to PeaceOffer and stores the amount.
    // While that offer stands, a second one is refused.
    ASSERT_TRUE(CheckOfferPeace(g.doc, 0, 1, 60));
    ApplyOfferPeace(g.doc, 0, 1, 60);
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::PeaceOffer);
    EXPECT_EQ(g.P(0).AmountTo(1), 60);
    EXPECT_FALSE(CheckOfferPeace(g.doc, 0, 1, 60)); // the offer stands already

    EXPECT_FALSE(CheckAnswerPeace(g.doc, 0, 1)); // nobody offered player 0 anything
    // Only the player who received the offer may answer, so player 1 answers 0's offer and not the
    // other way round.
    ASSERT_TRUE(CheckAnswerPeace(g.doc, 1, 0));
    // Accepting writes both sides. The offerer moves to AcceptPeace, and the accepter moves to
    // PeaceTreaty with the offered 60 as its own amount.
    ApplyAcceptPeace(g.doc, 1, 0);
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::AcceptPeace);
    EXPECT_EQ(g.P(1).RelationTo(0), Relation::PeaceTreaty);
    EXPECT_EQ(g.P(1).AmountTo(0), 60);

    EXPECT_FALSE(CheckAcknowledge(g.doc, 1, 0));
    // The acknowledgement falls to the offerer, whose AcceptPeace becomes PeaceTreaty.
    // ApplyAcknowledge returns true only when something was due, so a repeat returns false.
    ASSERT_TRUE(CheckAcknowledge(g.doc, 0, 1));
    EXPECT_TRUE(ApplyAcknowledge(g.doc, 0, 1));
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::PeaceTreaty);
    EXPECT_FALSE(CheckAcknowledge(g.doc, 0, 1));
    EXPECT_FALSE(ApplyAcknowledge(g.doc, 0, 1));

    // The offer is set directly rather than through ApplyOfferPeace. Rejecting turns the offerer's
    // relation into RejectPeace, which then owes an acknowledgement.
    g.P(2).SetRelationTo(0, Relation::PeaceOffer);
    ASSERT_TRUE(CheckAnswerPeace(g.doc, 0, 2));
    ApplyRejectPeace(g.doc, 0, 2);
    EXPECT_EQ(g.P(2).RelationTo(0), Relation::RejectPeace);
    EXPECT_TRUE(CheckAcknowledge(g.doc, 2, 0));
}

TEST(PeaceRules, AcknowledgementIsDueForTheseRelations) {
    struct Case {
        Relation mine, theirs;
        bool due;
    };
    // Each row sets player 0's relation (mine) and player 1's (theirs). ApplyAcknowledge must
    // return exactly what CheckAcknowledge allows, whether due or not.
    for (const Case c :
         {Case{Relation::AcceptPeace, Relation::PeaceTreaty, true},
          Case{Relation::RejectPeace, Relation::Neutral, true},
          Case{Relation::Neutral, Relation::WarDeclared, true},
          Case{Relation::PeaceTreaty, Relation::Rebel, true},
          Case{Relation::PeaceOffer, Relation::Neutral, false}, Case{Relation::War, Relation::War, false},
          Case{Relation::PeaceTreaty, Relation::PeaceTreaty, false}}) {
        RulesGame g;
        g.P(0).SetRelationTo(1, c.mine);
        g.P(1).SetRelationTo(0, c.theirs);
        EXPECT_EQ(bool(CheckAcknowledge(g.doc, 0, 1)), c.due) << int(c.mine) << "/" << int(c.theirs);
        EXPECT_EQ(ApplyAcknowledge(g.doc, 0, 1), c.due) << int(c.mine) << "/" << int(c.theirs);
    }
    RulesGame g;
    g.P(1).SetRelationTo(0, Relation::WarDeclared);
    // Even with a war declaration pending from player 1, acknowledging oneself or an id outside
    // the game is refused.
    EXPECT_FALSE(CheckAcknowledge(g.doc, 0, 0));
    EXPECT_FALSE(CheckAcknowledge(g.doc, 0, 5)); // no such player in this game
}

TEST(WarRules, DeclarationsTowardAnotherSlot) {
    RulesGame g;
    // The target must be another slot in 0..kPlayerSlots-1. WarDeclared and Rebel may be declared,
    // but PeaceTreaty is refused.
    EXPECT_FALSE(CheckDeclareWar(g.doc, 0, 0, Relation::WarDeclared));
    EXPECT_FALSE(CheckDeclareWar(g.doc, 0, -1, Relation::WarDeclared));
    EXPECT_FALSE(CheckDeclareWar(g.doc, 0, kPlayerSlots, Relation::WarDeclared));
    EXPECT_FALSE(CheckDeclareWar(g.doc, 0, 1, Relation::PeaceTreaty));
    ASSERT_TRUE(CheckDeclareWar(g.doc, 0, 1, Relation::Rebel));
    ASSERT_TRUE(CheckDeclareWar(g.doc, 0, 2, Relation::WarDeclared));
    // The stored amount is kept within 0..255, so 300 becomes 255 here and -4 below becomes 0.
    ApplyDeclareWar(g.doc, 0, 2, Relation::WarDeclared, 300);
    EXPECT_EQ(g.P(0).RelationTo(2), Relation::WarDeclared);
    EXPECT_EQ(g.P(0).AmountTo(2), 255);
    ApplyDeclareWar(g.doc, 0, 1, Relation::Rebel, -4);
    EXPECT_EQ(g.P(0).RelationTo(1), Relation::Rebel);
    EXPECT_EQ(g.P(0).AmountTo(1), 0);
}

} // namespace
} // namespace corvane
