// The peace status: the lines of the tree, when an offer may be made, and the offer itself.
#include "dialog_test_env.h"

#include "ui/dialogs/peace_dialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// Five players: Adler (current), Bär at war with Adler and in a treaty with Chen, Chen capitulated,
// Dora dead, Emil without a base.
struct PeaceGame : DialogGame {
    PeaceGame() {
        // The count is raised to five so that Dora and Emil take part; Reset names the two new
        // slots.
        doc.playerCount = 5;
        P(3).Reset("Dora", 1000);
        P(3).SetStatus(kStatusBaseEstablished | kStatusDeadA);
        P(4).Reset("Emil", 1000);
        P(2).SetStatus(kStatusBaseEstablished | kStatusCapitulated);
        Relate(0, 1, Relation::War);
        P(1).SetRelationTo(2, Relation::PeaceTreaty);
        // Bär holds a treaty with Chen at 30 while Chen's side offers peace at 12; only the
        // offer's amount appears in the tree, under Chen.
        P(1).SetAmountTo(2, 30);
        P(2).SetRelationTo(1, Relation::PeaceOffer);
        P(2).SetAmountTo(1, 12);
        P(3).SetRelationTo(1, Relation::War); // dead: not shown beneath anyone
        P(1).SetRelationTo(3, Relation::War);
    }
};

// Turns the tree into strings of the form "player text", with child lines indented by two spaces;
// only one level of children is walked.
std::vector<std::string> Flatten(const std::vector<PeaceLine>& lines) {
    std::vector<std::string> out;
    for (const PeaceLine& l : lines) {
        out.push_back(std::to_string(l.player) + " " + l.text.toStdString());
        for (const PeaceLine& c : l.children)
            out.push_back("  " + std::to_string(c.player) + " " + c.text.toStdString());
    }
    return out;
}

TEST(PeaceDialog, TreeLinesShowStateAndRelationsWithTheirAmounts) {
    PeaceGame g;
    // Adler's declared war on Emil at 7 does not appear: Emil's line shows only that he has no
    // base, and Adler, the current player, gets no top line of his own.
    g.P(0).SetRelationTo(4, Relation::WarDeclared);
    g.P(0).SetAmountTo(4, 7);
    EXPECT_EQ(Flatten(PeaceTreeLines(g.doc, 0)), (std::vector<std::string>{
                                                     "1 Bär - KRIEG",
                                                     "  0 Adler - KRIEG",
                                                     "  2 Chen - Kapituliert",
                                                     "2 Chen - Kapituliert",
                                                     "  1 Bär - Friedensangebot ($12)",
                                                     "3 Dora - Tot",
                                                     "4 Emil - Noch keine Basis",
                                                 }));
    // A treaty of the current player shows its amount at the top.
    g.P(2).SetStatus(kStatusBaseEstablished);
    g.P(0).SetRelationTo(2, Relation::PeaceTreaty);
    g.P(0).SetAmountTo(2, 45);
    EXPECT_EQ(Flatten(PeaceTreeLines(g.doc, 0))[3], "2 Chen - Friedensvertrag ($45)");
}

TEST(PeaceDialog, OfferOnlyToLivingNeutralOrHostilePlayersWithABase) {
    PeaceGame g;
    g.doc.playerCount = 6;
    g.P(5).Reset("Fritz", 1000);
    g.P(5).SetStatus(kStatusBaseEstablished);
    struct Case {
        int target;
        bool enabled;
    };
    // Adler himself, the dead Dora, baseless Emil and numbers outside 0 to 5 are refused; Bär at
    // war, the capitulated Chen and the neutral Fritz may be offered peace.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false},
                         Case{5, true}, Case{6, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(PeaceOfferEnabled(g.doc, 0, c.target), c.enabled);
    }
    // A pending offer to Fritz rules out a second one.
    g.P(0).SetRelationTo(5, Relation::PeaceOffer);
    EXPECT_FALSE(PeaceOfferEnabled(g.doc, 0, 5));
    // A current player marked dead may offer peace to nobody.
    g.P(0).SetStatus(kStatusBaseEstablished | kStatusDeadB);
    EXPECT_FALSE(PeaceOfferEnabled(g.doc, 0, 1));
}

// Finds the top-level row whose column 0 carries the player number under Qt::UserRole; nullptr
// when no row does.
QTreeWidgetItem* TopItemOf(QTreeWidget* tree, int player) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == player)
            return tree->topLevelItem(i);
    return nullptr;
}

TEST(PeaceDialog, TheOfferSendsRefillsAndDisables) {
    PeaceGame g;
    DialogEnv env = g.Env();
    PeaceDialog dialog(env);
    auto* tree = dialog.findChild<QTreeWidget*>("players");
    auto* offer = dialog.findChild<QPushButton*>("offer");
    // With no row selected, and then on the dead Dora, the offer button is off.
    EXPECT_FALSE(offer->isEnabled());
    tree->setCurrentItem(TopItemOf(tree, 3));
    EXPECT_FALSE(offer->isEnabled());
    tree->setCurrentItem(TopItemOf(tree, 1));
    ASSERT_TRUE(offer->isEnabled());

    QString line;
    // Registered before the click, which blocks: the offer window starts at 100, the most allowed,
    // and is set to 40 before OK.
    WhenModalOpens([&](QWidget* d) {
        line = d->findChild<QLabel*>("line")->text();
        auto* amount = d->findChild<QSpinBox*>("amount");
        EXPECT_EQ(amount->value(), 100);
        EXPECT_EQ(amount->maximum(), 100);
        amount->setValue(40);
        d->findChild<QPushButton*>("ok")->click();
    });
    offer->click();
    EXPECT_EQ(line, QStringLiteral("Bär einen Friedensvertrag anbieten"));
    // The command names the target and the amount: player 1 and 40.
    EXPECT_TRUE(g.Sent("OFFERPEACE 1,40"));
    // With the offer now pending, the button turns off and Bär's line is refilled with the new
    // amount.
    EXPECT_FALSE(offer->isEnabled());
    EXPECT_EQ(TopItemOf(tree, 1)->text(0), QStringLiteral("Bär - Friedensangebot ($40)"));

    // Cancelling sends nothing.
    g.link.lines.clear();
    tree->setCurrentItem(TopItemOf(tree, 2));
    WhenModalOpens([](QWidget* d) { d->findChild<QPushButton*>("cancel")->click(); });
    offer->click();
    EXPECT_TRUE(g.link.lines.empty());

    // A double click offers too, but only where the button would.
    tree->setCurrentItem(TopItemOf(tree, 3));
    // No handler is registered here, since no window opens for the dead Dora.
    emit tree->itemDoubleClicked(TopItemOf(tree, 3), 0); // dead: no window opens
    tree->setCurrentItem(TopItemOf(tree, 2));
    WhenModalOpens([](QWidget* d) { d->findChild<QPushButton*>("ok")->click(); });
    emit tree->itemDoubleClicked(TopItemOf(tree, 2), 0);
    // Only the double click's offer is recorded, at the default 100.
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"OFFERPEACE 2,100"});
}

TEST(PeaceDialog, GamesWithoutTreatiesRefuseTheOffer) {
    PeaceGame g;
    g.doc.gameOptions = 0x40;
    DialogEnv env = g.Env();
    PeaceDialog dialog(env);
    auto* tree = dialog.findChild<QTreeWidget*>("players");
    tree->setCurrentItem(TopItemOf(tree, 1));
    QString shown;
    // The handler keeps the message box's text and closes it, so the click returns without an
    // offer window.
    WhenModalOpens([&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        box->close();
    });
    dialog.findChild<QPushButton*>("offer")->click(); // the message instead of the offer window
    EXPECT_EQ(shown, QStringLiteral("Friedensverträge sind nicht erlaubt in diesem Spiel"));
    EXPECT_TRUE(g.link.lines.empty());
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// Pictures of the status window and the offer, only when CORVANE_SHOTS names a directory.
TEST(PeaceDialog, Shots) {
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS not set";
    // The pictures are saved in the directory the variable names.
    const QString base = QString::fromLocal8Bit(dir) + QLatin1Char('/');
    PeaceGame g;
    g.P(0).SetRelationTo(2, Relation::PeaceTreaty);
    g.P(0).SetAmountTo(2, 45);
    DialogEnv env = g.Env();
    PeaceDialog dialog(env);
    auto* tree = dialog.findChild<QTreeWidget*>("players");
    tree->setCurrentItem(TopItemOf(tree, 1));
    dialog.show();
    // A short wait lets the shown window paint before it is grabbed.
    QTest::qWait(50);
    dialog.grab().save(base + QStringLiteral("peace.png"));
    WhenModalOpens([&](QWidget* d) {
        QTest::qWait(50);
        // The offer window is pictured, then cancelled so that nothing is sent.
        d->grab().save(base + QStringLiteral("peace_offer.png"));
        d->findChild<QPushButton*>("cancel")->click();
    });
    dialog.findChild<QPushButton*>("offer")->click();
}

} // namespace
} // namespace corvane::test
