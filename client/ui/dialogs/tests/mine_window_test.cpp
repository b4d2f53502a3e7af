// The mine window: title and sound, the enabled states on opening, loading and unloading swapping them,
// assigning the truck, and buying the factory.
#include "dialog_test_env.h"
#include "window_test_helpers.h"

#include "ui/dialogs/mine_window.h"

#include "game/model/unit_types.h"
#include "game/play/mine_commands.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace corvane::test {
namespace {

// The labels show amounts: "stock" is the mine's stock and "load" is the truck's cargo.
struct Controls {
    QPushButton* load;
    QPushButton* unload;
    QCheckBox* assign;
    QCheckBox* factory;
    QLabel* stock;
    QLabel* cargo;
};

// findChild gives null for a missing name, and the tests dereference these pointers without a
// check.
Controls ControlsOf(QWidget* w) {
    return {w->findChild<QPushButton*>("loadTruck"), w->findChild<QPushButton*>("unloadTruck"),
            w->findChild<QCheckBox*>("assignTruck"), w->findChild<QCheckBox*>("buyFactory"),
            w->findChild<QLabel*>("stock"),          w->findChild<QLabel*>("load")};
}

struct MineWindowTest : ::testing::Test {
    // The mine reference is bound to game's storage, so game must be declared before mine.
    // LoadNameFiles(".") reads from the game directory that DialogGame's construction made
    // current.
    MineWindowTest() : mine(game.AddMine(0, 0, 8, 8, 4)) { game.doc.LoadNameFiles("."); }
    // The step is armed before RunMineWindow because the window is modal and the call does not
    // return until the step closes it. A truckId of 0 opens the window without a truck.
    void Run(std::function<void(QWidget*)> step, std::uint16_t truckId = 0) {
        WhenModalOpens(std::move(step));
        DialogEnv env = game.Env();
        RunMineWindow(env, mine.id, truckId);
    }
    DialogGame game;
    Mine& mine;
};

// Each mine type sets the window title to that type's unit name and plays its own sound. The log
// is cleared so that Saw looks only at the current run.
TEST_F(MineWindowTest, TitleAndSoundFollowTheMineType) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "Wood.Wav"}, {2, "Iron.Wav"}, {7, "Oil.Wav"}, {8, "Gold.Wav"}};
    for (const auto& [type, sound] : cases) {
        mine.type = static_cast<std::uint8_t>(type);
        game.user.log.clear();
        Run([&](QWidget* w) {
            EXPECT_EQ(w->windowTitle().toStdString(), game.ctx.UnitName(type));
            w->close();
        });
        EXPECT_TRUE(game.user.Saw("sound " + sound)) << type;
    }
}

TEST_F(MineWindowTest, EnabledStatesOnOpening) {
    struct Case {
        const char* what;
        int amount;
        bool truck;
        int strength;
        // The high nibble is the cargo kind and the low nibble the amount, e.g. kCargoWood * 16 +
        // 3 is wood, 3, shown as 15. Iron cargo at a mine opened with type 0 locks loading,
        // unloading and assigning.
        int cargo; // the truck's cargo byte
        std::uint8_t mineFlags;
        bool load, unload, assign;
    };
    const std::vector<Case> cases{
        {"empty truck, stock", 4, true, 8, 0, 0, true, false, true},
        {"empty mine", 0, true, 8, 0, 0, false, false, true},
        {"no truck", 4, false, 8, 0, 0, false, false, false},
        {"truck without men", 4, true, 0, 0, 0, false, false, false},
        {"wrong cargo", 4, true, 8, kCargoIron * 16 + 3, 0, false, false, false},
        {"loaded with wood", 4, true, 8, kCargoWood * 16 + 3, 0, true, true, false},
        {"assigned already, no truck", 4, false, 8, 0, kMineTruckAssigned, false, false, true},
    };
    for (const Case& c : cases) {
        // The stock label shows amount × 5, so 4 reads "20".
        mine.amount = static_cast<std::uint8_t>(c.amount);
        mine.mineFlags = c.mineFlags;
        std::uint16_t truckId = 0;
        if (c.truck) {
            // The truck stands at 8,8, the square where the loading test expects trucks to be
            // picked; one at 3,3 is not.
            Unit& t = game.AddUnit(0, kTypeTruck, 8, 8, c.strength);
            t.level = static_cast<std::uint8_t>(c.cargo);
            truckId = t.id;
        }
        Run(
            [&](QWidget* w) {
                const Controls k = ControlsOf(w);
                EXPECT_EQ(k.load->isEnabled(), c.load) << c.what;
                EXPECT_EQ(k.unload->isEnabled(), c.unload) << c.what;
                EXPECT_EQ(k.assign->isEnabled(), c.assign) << c.what;
                // The assign box is ticked only when the mine flags equal kMineTruckAssigned.
                EXPECT_EQ(k.assign->isChecked(), c.mineFlags == kMineTruckAssigned) << c.what;
                EXPECT_EQ(k.stock->text().toInt(), c.amount * 5) << c.what;
                // Without a truck the cargo label reads 0; otherwise it is the low nibble × 5.
                EXPECT_EQ(k.cargo->text().toInt(), c.truck ? (c.cargo & 0x0F) * 5 : 0) << c.what;
                w->close();
            },
            truckId);
        // Each case adds its own truck, so it is removed again to keep the next case from finding
        // two.
        if (truckId)
            game.doc.RemoveObject(game.doc.objects.FindById(truckId));
    }
}

// Loading moves the whole stock of 4 onto the truck (labels 0 and 20) and locks loading and
// assigning; unloading swaps everything back. Only the labels change: afterwards the model still
// holds amount 4 and level 0, and both commands were sent.
TEST_F(MineWindowTest, LoadingAndUnloadingSwapTheStatesAndSend) {
    Unit& truck = game.AddUnit(0, kTypeTruck, 8, 8);
    game.AddUnit(0, kTypeTruck, 3, 3); // elsewhere: never picked
    Run([&](QWidget* w) {
        const Controls k = ControlsOf(w);
        k.load->click();
        EXPECT_FALSE(k.load->isEnabled());
        EXPECT_FALSE(k.assign->isEnabled());
        EXPECT_TRUE(k.unload->isEnabled());
        EXPECT_EQ(k.stock->text(), QStringLiteral("0"));
        EXPECT_EQ(k.cargo->text(), QStringLiteral("20"));
        k.unload->click();
        EXPECT_TRUE(k.load->isEnabled());
        EXPECT_TRUE(k.assign->isEnabled());
        EXPECT_FALSE(k.unload->isEnabled());
        EXPECT_EQ(k.stock->text(), QStringLiteral("20"));
        EXPECT_EQ(k.cargo->text(), QStringLiteral("0"));
        w->close();
    });
    EXPECT_TRUE(game.Sent("LOADTRUCK " + std::to_string(truck.id)));
    EXPECT_TRUE(game.Sent("UNLOADTRUCK " + std::to_string(truck.id)));
    EXPECT_EQ(mine.amount, 4);
    EXPECT_EQ(truck.level, 0);
}

TEST_F(MineWindowTest, AssigningTakesTheTruckOffAndLocksLoading) {
    const std::uint16_t truckId = game.AddUnit(0, kTypeTruck, 8, 8).id;
    Run([&](QWidget* w) {
        const Controls k = ControlsOf(w);
        // The answer is queued before the click because the question box is modal and the click
        // does not return while it is open.
        AnswerBoxes({QMessageBox::No});
        k.assign->click();
        // Answering No leaves the box unticked and loading still allowed.
        EXPECT_FALSE(k.assign->isChecked());
        EXPECT_TRUE(k.load->isEnabled());
        QStringList asked;
        AnswerBoxes({QMessageBox::Yes}, &asked);
        k.assign->click();
        EXPECT_EQ(asked.size(), 1);
        EXPECT_TRUE(k.assign->isChecked());
        EXPECT_FALSE(k.load->isEnabled());
        EXPECT_FALSE(k.unload->isEnabled());
        w->close();
    });
    // After the Yes the mine carries the assigned flag, the truck is gone from the objects and
    // ASSIGNTRUCK was sent with its id.
    EXPECT_TRUE(mine.mineFlags & kMineTruckAssigned);
    EXPECT_EQ(game.doc.objects.FindById(truckId), nullptr);
    EXPECT_TRUE(game.Sent("ASSIGNTRUCK " + std::to_string(truckId)));
}

// With 100 the question names $50; after Yes, 50 is left, the box is ticked and locked, and the
// scene picture starts wiping. Opening the window again shows the same ticked, locked state from
// the mine flag.
TEST_F(MineWindowTest, FactoryIsAskedBoughtAndThenOffered) {
    game.P(0).SetMoney(100);
    QStringList asked;
    Run([&](QWidget* w) {
        const Controls k = ControlsOf(w);
        EXPECT_TRUE(k.factory->isEnabled());
        AnswerBoxes({QMessageBox::Yes}, &asked);
        k.factory->click();
        EXPECT_TRUE(k.factory->isChecked());
        EXPECT_FALSE(k.factory->isEnabled());
        EXPECT_TRUE(w->findChild<PictureFrame*>("scene")->Wiping());
        w->close();
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("$50")));
    EXPECT_TRUE(mine.mineFlags & kMineFactory);
    EXPECT_EQ(game.P(0).Money(), 50);
    EXPECT_TRUE(game.Sent("BUYFACT " + std::to_string(mine.id)));
    Run([&](QWidget* w) {
        EXPECT_TRUE(ControlsOf(w).factory->isChecked());
        EXPECT_FALSE(ControlsOf(w).factory->isEnabled());
        w->close();
    });
}

// With 60 the first box is answered Yes and a second one is acknowledged with Ok; that second box
// refuses for lack of money, so the box stays unticked, no flag is set and BUYFACT is never sent.
TEST_F(MineWindowTest, FactoryRefusedForMoneyStaysUnchecked) {
    game.P(0).SetMoney(60);
    QStringList shown;
    Run([&](QWidget* w) {
        const Controls k = ControlsOf(w);
        AnswerBoxes({QMessageBox::Yes, QMessageBox::Ok}, &shown);
        k.factory->click();
        EXPECT_FALSE(k.factory->isChecked());
        EXPECT_TRUE(k.factory->isEnabled());
        w->close();
    });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Dafür reicht Ihr Geld nicht!"));
    EXPECT_FALSE(mine.mineFlags & kMineFactory);
    EXPECT_FALSE(game.SentPrefix("BUYFACT"));
}

// One picture per type and factory flag, saved only when CORVANE_SHOTS names a directory.
TEST_F(MineWindowTest, Shots) {
    if (qgetenv("CORVANE_SHOTS").isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS names no directory";
    const std::vector<std::tuple<int, std::uint8_t, const char*>> looks{
        {0, 0, "mine_wood"},
        {0, kMineFactory, "mine_wood_factory"},
        {2, kMineFactory, "mine_iron_factory"},
        {7, kMineFactory, "mine_oil_factory"},
        {8, kMineFactory, "mine_gold_factory"},
        {8, 0, "mine_gold"}};
    Unit& truck = game.AddUnit(0, kTypeTruck, 8, 8);
    for (const auto& [type, flags, name] : looks) {
        mine.type = static_cast<std::uint8_t>(type);
        mine.mineFlags = flags;
        mine.amount = 7;
        // The truck is emptied before each run so that every picture shows an empty truck beside a
        // stock of 7.
        truck.level = 0;
        Run([&](QWidget* w) {
            SaveShot(w, name);
            w->close();
        });
    }
}

} // namespace
} // namespace corvane::test
