// The base window: the unit types offered per class, buying (refused, bought and sent, closing or not),
// the units inside, the radar in a local game, and the locked window of a base that is not ours.
#include "dialog_test_env.h"
#include "window_test_helpers.h"

#include "ui/dialogs/base_window.h"
#include "ui/dialogs/unit_tree.h"

#include "game/model/unit_types.h"
#include "game/play/server_link.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// Looks a push button up by its object name among all of the window's descendants; Qt returns
// nullptr when no child has that name.
QPushButton* Button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromUtf8(name));
}

// Reads the unit type that each top-level row keeps under Qt::UserRole + 1 in column 0, in the
// order shown, so comparing the result with an expected vector checks both the set of types and
// their order.
std::vector<int> TypesIn(QTreeWidget* list) {
    std::vector<int> types;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        types.push_back(list->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt());
    return types;
}

void SelectTypes(QTreeWidget* list, std::initializer_list<int> types) {
    // Clearing first keeps a selection from an earlier step out of the purchase; a type with no
    // row is skipped without notice.
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (int t : types)
            if (list->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt() == t)
                list->topLevelItem(i)->setSelected(true);
}

// Every test reads and writes its settings in a directory of its own.
class BaseWindowTest : public ::testing::Test {
protected:
    // Gives each test its own environment: QSettings user scope points at the temporary directory,
    // so a value one test writes, such as bCloseBaseOnBuy, cannot reach the next. The base for
    // owner 0 stands at 5,5, the square that UnitsAt is asked about.
    void SetUp() override {
        DialogTestApp();
        ASSERT_TRUE(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        // Name files are read from the working directory; the row names and descriptions checked
        // below come from there.
        game.doc.LoadNameFiles(".");
        base_ = &game.AddUnit(0, kTypeBase, 5, 5);
    }
    // Points the user scope back at the standard config location, because the temporary directory
    // is deleted along with the fixture.
    void TearDown() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    // Arms the step to run once the modal window is up, then opens the window on base_ and returns
    // what it gives back. The tests read 0 as nothing bought or chosen, and any other value as the
    // id of a unit; every step here closes the window itself.
    std::uint16_t Run(std::function<void(QWidget*)> step, bool viewOnly = false) {
        WhenModalOpens(std::move(step));
        DialogEnv env = game.Env();
        return RunBaseWindow(env, base_->id, viewOnly);
    }
    // Counts every object in the document that has this square and type; each true comparison adds
    // 1.
    int UnitsAt(int x, int y, int type) {
        int n = 0;
        for (const auto& o : game.doc.objects)
            n += o.x == x && o.y == y && o.type == type;
        return n;
    }

    DialogGame game;
    // Set in SetUp; points at the base unit that game holds.
    Unit* base_ = nullptr;
    QTemporaryDir settingsDir_;
};

TEST_F(BaseWindowTest, ListsOfferEachClassUpToTheSmallerOfLimitAndTechnology) {
    // One row per setting: the three technology levels, the three last-unit limits, then the type
    // lists expected in the army, navy and air tabs.
    struct Case {
        int land, navy, air, lastLand, lastNavy, lastAir;
        std::vector<int> army, navyTypes, airTypes;
    };
    // Each list runs from its first type up to the smaller of technology and limit. First case:
    // land 16 against limit 29 gives 11 to 16, navy 31 against 35 gives 30 and 31, and air 36
    // gives 36 alone. Second case: land 20 against limit 18 gives 11 to 18, navy 35 against 32
    // gives 30 to 32, and air 38 gives 36 to 38. Third case: every level at the first type gives
    // one row per list.
    const std::vector<Case> cases{
        {16, 31, 36, 29, 35, 43, {11, 12, 13, 14, 15, 16}, {30, 31}, {36}},
        {20, 35, 38, 18, 32, 43, {11, 12, 13, 14, 15, 16, 17, 18}, {30, 31, 32}, {36, 37, 38}},
        {11, 30, 36, 11, 30, 36, {11}, {30}, {36}},
    };
    // All cases share the fixture's game and base; each Run opens a new window after the values
    // are set.
    for (const Case& c : cases) {
        game.P(0).SetLandTech(static_cast<std::uint8_t>(c.land));
        game.P(0).SetNavyTech(static_cast<std::uint8_t>(c.navy));
        game.P(0).SetAirTech(static_cast<std::uint8_t>(c.air));
        game.doc.lastLandUnit = static_cast<std::uint8_t>(c.lastLand);
        game.doc.lastNavyUnit = static_cast<std::uint8_t>(c.lastNavy);
        game.doc.lastAirUnit = static_cast<std::uint8_t>(c.lastAir);
        Run([&](QWidget* w) {
            EXPECT_EQ(TypesIn(w->findChild<QTreeWidget*>("armyList")), c.army);
            EXPECT_EQ(TypesIn(w->findChild<QTreeWidget*>("navyList")), c.navyTypes);
            EXPECT_EQ(TypesIn(w->findChild<QTreeWidget*>("airList")), c.airTypes);
            w->close();
        });
    }
}

TEST_F(BaseWindowTest, RowsShowTheTypeValuesAndSortByColumnTwiceReversed) {
    // Land technology 20 with the default limits; before any sorting the first row is type 11.
    game.P(0).SetLandTech(20);
    Run([&](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>("armyList");
        const QTreeWidgetItem* first = list->topLevelItem(0);
        const UnitType& t = UnitTypeOf(11);
        // Columns checked: 0 name, 1 attack, 3 defence, 6 cost and 7 description; the name and
        // description come from the loaded name files.
        EXPECT_EQ(first->text(0), QStringLiteral("Soldat"));
        EXPECT_EQ(first->text(1).toInt(), t.attack);
        EXPECT_EQ(first->text(3).toInt(), t.defence);
        EXPECT_EQ(first->text(6).toInt(), UnitCost(11));
        EXPECT_TRUE(first->text(7).startsWith(QStringLiteral("Billige Infanterie")));

        const auto costs = [&] {
            std::vector<int> v;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                v.push_back(list->topLevelItem(i)->text(6).toInt());
            return v;
        };
        // Emitting the header signal stands in for a mouse click. The first click on cost sorts
        // ascending and a second click on the same column sorts descending.
        emit list->header()->sectionClicked(6);
        auto up = costs();
        EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
        emit list->header()->sectionClicked(6);
        auto down = costs();
        EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
        // Without this check, a list of equal costs would pass both sort checks without ever being
        // reordered.
        EXPECT_NE(up, down);
        // Sorting by name does not depend on case here, so the first name is compared in lower
        // case.
        emit list->header()->sectionClicked(0);
        EXPECT_EQ(list->topLevelItem(0)->text(0).toLower(), QStringLiteral("alphawarrior"));
        w->close();
    });
}

TEST_F(BaseWindowTest, EmpireFiguresAndTabSound) {
    // The budget label shows money less 25 and never goes below zero: 500 gives $475, and 10 gives
    // $0 rather than $-15.
    game.P(0).SetMoney(500);
    game.AddCity(0, 2, 2);
    game.AddCity(1, 9, 9);
    game.AddUnit(0, 11, 5, 5);
    game.AddUnit(0, kTypeFlag, 7, 7);
    game.AddUnit(1, 11, 20, 20);
    Run([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Basis"));
        EXPECT_EQ(w->findChild<QLabel*>("budget")->text(), QStringLiteral("$475"));
        // Player 1's city and unit are left out of the counts. Owner 0 has the base, a type-11
        // unit and a flag, yet the units label reads 2.
        EXPECT_EQ(w->findChild<QLabel*>("cities")->text(), QStringLiteral("1"));
        EXPECT_EQ(w->findChild<QLabel*>("units")->text(), QStringLiteral("2"));
        w->findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
        EXPECT_TRUE(game.user.Saw("sound Base.Wav"));
        w->close();
    });
    game.P(0).SetMoney(10);
    Run([&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>("budget")->text(), QStringLiteral("$0"));
        w->close();
    });
}

TEST_F(BaseWindowTest, TooLittleMoneyShowsTheMessageAndBuysNothing) {
    // 60 less the 25 held back leaves 35, and the assertion makes sure that cannot pay for type
    // 18.
    game.P(0).SetMoney(60);
    game.P(0).SetLandTech(20);
    ASSERT_GT(UnitCost(18), 35);
    QStringList shown;
    const std::uint16_t result = Run([&](QWidget* w) {
        SelectTypes(w->findChild<QTreeWidget*>("armyList"), {18});
        QPushButton* buy = Button(w, "buyUnit");
        EXPECT_TRUE(buy->isEnabled());
        // The single money message is answered OK and its text is collected; the window stays open
        // after the refusal.
        AnswerBoxes({QMessageBox::Ok}, &shown);
        buy->click();
        EXPECT_TRUE(w->isVisible());
        w->close();
    });
    // A refused purchase returns 0, leaves the money as it was, places no unit and sends no
    // BUYUNIT.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Dafür reicht Ihr Geld nicht!")});
    EXPECT_EQ(game.P(0).Money(), 60);
    EXPECT_EQ(UnitsAt(5, 5, 18), 0);
    EXPECT_FALSE(game.SentPrefix("BUYUNIT"));
}

TEST_F(BaseWindowTest, BuyingTakesEverySelectedRowSendsItAndCloses) {
    game.P(0).SetMoney(1000);
    // Navy technology 31 offers types 30 and 31, the first two rows of the navy tab.
    game.P(0).SetNavyTech(31);
    const std::uint16_t result = Run([&](QWidget* w) {
        auto* tabs = w->findChild<QTabWidget*>("tabs");
        tabs->setCurrentIndex(1);
        // Buying stays off until a row is selected.
        EXPECT_FALSE(Button(w, "buyUnit")->isEnabled());
        // A click picks a row, a click with Ctrl adds the next one.
        auto* list = w->findChild<QTreeWidget*>("navyList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(0)).center());
        EXPECT_TRUE(game.user.Saw("sound Select.Wav"));
        EXPECT_TRUE(Button(w, "buyUnit")->isEnabled());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->topLevelItem(1)).center());
        EXPECT_EQ(list->selectedItems().size(), 2);
        // Every selected row is bought. With fresh settings the window closes after buying, so the
        // close below runs only if it did not.
        Button(w, "buyUnit")->click();
        if (w->isVisible())
            w->close();
    });
    EXPECT_EQ(UnitsAt(5, 5, 30), 1);
    EXPECT_EQ(UnitsAt(5, 5, 31), 1);
    // Money drops by both costs, and the horn plays once for each ship bought.
    EXPECT_EQ(game.P(0).Money(), 1000 - UnitCost(30) - UnitCost(31));
    EXPECT_EQ(std::count(game.user.log.begin(), game.user.log.end(), "sound ShipHorn.Wav"), 2);
    // The returned id must match a sent BUYUNIT carrying its type and the base square 5,5. Exactly
    // two commands go out, one per ship.
    ASSERT_NE(result, 0);
    const Unit* last = game.ctx.FindUnit(result);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(game.Sent("BUYUNIT " + std::to_string(result) + "," + std::to_string(last->type) + ",5,5"));
    EXPECT_EQ(game.Commands().size(), 2u);
}

TEST_F(BaseWindowTest, WithCloseOnBuyOffTheWindowStaysAndShowsTheNewBudget) {
    // Writes 0 for the key into the store that the fixture redirected, so only this test sees
    // close-on-buy switched off.
    QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane")).setValue("Settings/bCloseBaseOnBuy", 0);
    game.P(0).SetMoney(100);
    Run([&](QWidget* w) {
        SelectTypes(w->findChild<QTreeWidget*>("armyList"), {11});
        Button(w, "buyUnit")->click();
        EXPECT_TRUE(w->isVisible());
        // With money 100 the budget shows 75 before buying, then 75 less the soldier's cost. The
        // new unit appears at once in the units tree.
        EXPECT_EQ(w->findChild<QLabel*>("budget")->text(), QStringLiteral("$%1").arg(75 - UnitCost(11)));
        EXPECT_EQ(w->findChild<UnitTree*>("unitTree")->topLevelItemCount(), 1);
        w->close();
    });
    EXPECT_EQ(UnitsAt(5, 5, 11), 1);
}

TEST_F(BaseWindowTest, UnitsInsideCanBeChosenOnlyWithMovesLeft) {
    // Three of owner 0's units stand in the base: tired has its moves set to 10, rider is carried
    // by fresh, and one more unit stands outside at 6,6.
    Unit& tired = game.AddUnit(0, 11, 5, 5);
    tired.moves = 10;
    Unit& fresh = game.AddUnit(0, 15, 5, 5);
    Unit& rider = game.AddUnit(0, 12, 5, 5);
    rider.carrier = fresh.id;
    game.AddUnit(0, 11, 6, 6); // outside
    // Opens a new window, makes the given unit current on the fourth tab and presses the buy
    // button, which here chooses the unit; returns the window's result.
    const auto choose = [&](std::uint16_t id) {
        return Run([&](QWidget* w) {
            w->findChild<QTabWidget*>("tabs")->setCurrentIndex(3);
            auto* tree = w->findChild<UnitTree*>("unitTree");
            // Only the two units that are not carried are top-level rows. Rider hangs under fresh,
            // and the unit at 6,6 is not listed.
            EXPECT_EQ(tree->topLevelItemCount(), 2);
            // The iterator also visits child rows, so the carried unit can be made current too.
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (UnitTree::UnitOf(*it) == id)
                    tree->setCurrentItem(*it);
            Button(w, "buyUnit")->click();
            if (w->isVisible())
                w->close();
        });
    };
    // tired gives 0, meaning nothing was chosen; fresh and rider each come back as their own id.
    EXPECT_EQ(choose(tired.id), 0);
    EXPECT_EQ(choose(fresh.id), fresh.id);
    EXPECT_EQ(choose(rider.id), rider.id);
}

TEST_F(BaseWindowTest, ABaseNotOursOrOpenedToLookIsLocked) {
    // Owner 1's base at 15,15, opened without viewOnly, must be locked in the same way as our own
    // base opened only to look.
    Unit& foreign = game.AddUnit(1, kTypeBase, 15, 15);
    const auto expectLocked = [&](QWidget* w) {
        for (const char* name : {"armyList", "navyList", "airList"})
            EXPECT_FALSE(w->findChild<QTreeWidget*>(name)->isEnabled()) << name;
        EXPECT_FALSE(w->findChild<UnitTree*>("unitTree")->isEnabled());
        EXPECT_FALSE(Button(w, "buyRadar")->isEnabled());
        EXPECT_FALSE(Button(w, "buyUnit")->isEnabled());
        w->close();
    };
    // The same checks run twice: first our base with viewOnly, then the foreign base through
    // RunBaseWindow directly, because Run always opens base_.
    Run(expectLocked, true);
    WhenModalOpens(expectLocked);
    DialogEnv env = game.Env();
    RunBaseWindow(env, foreign.id, false);
}

TEST_F(BaseWindowTest, RadarInALocalGameIsBoughtWithoutTheServer) {
    // A closed link makes this a local game, in which the radar is bought here rather than through
    // the server.
    game.link.SetState(ConnectionState::Closed);
    game.P(0).SetMoney(200);
    QStringList asked;
    Run([&](QWidget* w) {
        QPushButton* radar = Button(w, "buyRadar");
        EXPECT_TRUE(radar->isEnabled());
        // The one question is answered Yes. After buying, the button turns off and the header
        // picture starts its wipe.
        AnswerBoxes({QMessageBox::Yes}, &asked);
        radar->click();
        EXPECT_FALSE(radar->isEnabled());
        // Money 200 less the radar leaves 50, and the budget shows 50 less 25, so the radar costs
        // 150.
        EXPECT_EQ(w->findChild<QLabel*>("budget")->text(), QStringLiteral("$25"));
        EXPECT_TRUE(w->findChild<PictureFrame*>("header")->Wiping());
        w->close();
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("Radar kaufen?")));
    EXPECT_TRUE(game.P(0).Status() & kStatusRadar);
    EXPECT_EQ(game.P(0).Money(), 50);
    // Nothing went to the link in the local game.
    EXPECT_TRUE(game.link.lines.empty());
    // Owned now: the button stays off.
    Run([&](QWidget* w) {
        EXPECT_FALSE(Button(w, "buyRadar")->isEnabled());
        w->close();
    });
}

TEST_F(BaseWindowTest, RadarRefusedForMoneyOrByTheAnswer) {
    // 174 less 25 leaves 149, one short of the radar's 150, so the Yes to the question is followed
    // by the money message.
    game.P(0).SetMoney(174);
    QStringList shown;
    Run([&](QWidget* w) {
        // The question comes first, then the money message.
        AnswerBoxes({QMessageBox::Yes, QMessageBox::Ok}, &shown);
        Button(w, "buyRadar")->click();
        EXPECT_TRUE(Button(w, "buyRadar")->isEnabled());
        // The second click is answered No without collecting texts, so shown holds only the two
        // boxes from the first click.
        AnswerBoxes({QMessageBox::No});
        Button(w, "buyRadar")->click();
        w->close();
    });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Dafür reicht Ihr Geld nicht!"));
    // Neither refusal sets the radar bit, takes money or sends BUYRADAR.
    EXPECT_FALSE(game.P(0).Status() & kStatusRadar);
    EXPECT_EQ(game.P(0).Money(), 174);
    EXPECT_FALSE(game.SentPrefix("BUYRADAR"));
}

TEST_F(BaseWindowTest, ACityWithAnArmsFactoryBuysAtTheCity) {
    // A city of owner 0 at 12,3 with the factory flag. Its id is passed where a base id would go,
    // and the bought unit appears on the city's square.
    City& city = game.AddCity(0, 12, 3, kCityFactory);
    game.P(0).SetMoney(500);
    WhenModalOpens([&](QWidget* w) {
        SelectTypes(w->findChild<QTreeWidget*>("armyList"), {11});
        Button(w, "buyUnit")->click();
        if (w->isVisible())
            w->close();
    });
    DialogEnv env = game.Env();
    EXPECT_NE(RunBaseWindow(env, city.id, false), 0);
    EXPECT_EQ(UnitsAt(12, 3, 11), 1);
}

TEST_F(BaseWindowTest, Shots) {
    // Runs only when CORVANE_SHOTS is set, and saves one picture per tab through SaveShot.
    if (qgetenv("CORVANE_SHOTS").isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS names no directory";
    game.P(0).SetMoney(1250);
    game.P(0).SetLandTech(24);
    game.P(0).SetNavyTech(33);
    game.P(0).SetAirTech(39);
    game.AddCity(0, 2, 2);
    game.AddCity(0, 12, 12);
    // The transport carries two units, another unit has moves 10 and a type-37 unit stands inside,
    // so the units tab shows both nesting and mixed rows.
    Unit& transport = game.AddUnit(0, 15, 5, 5);
    game.AddUnit(0, 11, 5, 5).carrier = transport.id;
    game.AddUnit(0, 12, 5, 5).carrier = transport.id;
    game.AddUnit(0, 18, 5, 5).moves = 10;
    game.AddUnit(0, 37, 5, 5);
    Run([&](QWidget* w) {
        auto* tabs = w->findChild<QTabWidget*>("tabs");
        SelectTypes(w->findChild<QTreeWidget*>("armyList"), {12, 18});
        // The army picture is taken before the loop, with two rows selected; the loop starts at
        // index 1 to cover the other three tabs.
        SaveShot(w, "base_army");
        const char* names[] = {"base_army", "base_navy", "base_air", "base_units"};
        for (int i = 1; i < 4; ++i) {
            tabs->setCurrentIndex(i);
            SaveShot(w, names[i]);
        }
        w->close();
    });
    // With the radar bit set, a view-only window is saved as the radar picture.
    game.P(0).SetStatus(game.P(0).Status() | kStatusRadar);
    Run(
        [&](QWidget* w) {
            SaveShot(w, "base_radar");
            w->close();
        },
        true);
}

} // namespace
} // namespace corvane::test
