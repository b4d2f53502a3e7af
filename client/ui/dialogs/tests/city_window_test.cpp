// The city window: what its buttons offer on opening, the figures while the rate is edited, the
// purchases it opens and what it stores as it closes.
#include "dialog_test_env.h"
#include "window_test_helpers.h"

#include "ui/dialogs/city_window.h"
#include "ui/dialogs/unit_tree.h"

#include "game/model/string_table.h"
#include "game/play/city_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// Finds a push button by object name and records a test failure naming it when it is missing.
QPushButton* ButtonOf(QWidget& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Returning empty text for a missing label lets the comparison fail instead of dereferencing null.
QString LabelText(QWidget& w, const char* name) {
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}

// Clicks a purchase button, saying Yes to its question and OK to what follows; the texts shown.
QStringList Buy(QPushButton* button, int boxes = 1) {
    QStringList texts;
    std::vector<QMessageBox::StandardButton> answers{QMessageBox::Yes};
    for (int i = 1; i < boxes; ++i)
        answers.push_back(QMessageBox::Ok);
    AnswerBoxes(answers, &texts);
    button->click();
    return texts;
}

// The string table's text for the id, formatted with no arguments.
QString Text(int id) {
    return QString::fromStdString(FormatString(id, {}));
}

TEST(CityWindow, OpeningStatesFollowTheCityAndTheGame) {
    // Each case holds the city flags, fort strength, game options, view-only mode and owner, then
    // which of the five purchase buttons start enabled and the texts of three of them.
    struct Case {
        const char* what;
        std::uint8_t flags;
        int strength;
        std::uint8_t gameOptions;
        bool viewOnly;
        int owner;
        // expected enabled: farm, bank, university, factory, fort
        bool farm, bank, university, factory, fort;
        const char* universityText;
        const char* factoryText;
        const char* fortText;
    };
    // Reading the cases: a bank turns its button off. A working university turns its button off,
    // while a discovered unit renames it to buy the unit. An intact fort of strength 8 turns the
    // fort button off, and strength 5 turns it into repair. A finished factory renames its button;
    // a factory being built, or factories switched off in the options, turns it off. View-only or
    // another owner turns every purchase off, but close stays on.
    const Case cases[] = {
        {"plain", 0, 8, 0, false, 0, true, true, true, true, true, "&Uni kaufen", "&Fabrik kaufen",
         "&Befestigung"},
        {"bank", kCityBank, 8, 0, false, 0, true, false, true, true, true, "&Uni kaufen", "&Fabrik kaufen",
         "&Befestigung"},
        {"university working", kCityUniversity, 8, 0, false, 0, true, true, false, true, true, "&Uni kaufen",
         "&Fabrik kaufen", "&Befestigung"},
        {"discovered unit", kCityTechnology, 8, 0, false, 0, true, true, true, true, true, "Einheit &kaufen",
         "&Fabrik kaufen", "&Befestigung"},
        {"fort intact", kCityFort, 8, 0, false, 0, true, true, true, true, false, "&Uni kaufen",
         "&Fabrik kaufen", "&Befestigung"},
        {"fort damaged", kCityFort, 5, 0, false, 0, true, true, true, true, true, "&Uni kaufen",
         "&Fabrik kaufen", "Befestigung &Reparieren."},
        {"factory", kCityFactory, 8, 0, false, 0, true, true, true, true, true, "&Uni kaufen",
         "Einheit &kaufen", "&Befestigung"},
        {"factory being built", kCityFactoryBuilding, 8, 0, false, 0, true, true, true, false, true,
         "&Uni kaufen", "&Fabrik kaufen", "&Befestigung"},
        {"factories off", 0, 8, 0x08, false, 0, true, true, true, false, true, "&Uni kaufen",
         "&Fabrik kaufen", "&Befestigung"},
        {"read-only", 0, 8, 0, true, 0, false, false, false, false, false, "&Uni kaufen", "&Fabrik kaufen",
         "&Befestigung"},
        {"someone else's", 0, 8, 0, false, 1, false, false, false, false, false, "&Uni kaufen",
         "&Fabrik kaufen", "&Befestigung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps one case's city flags and options out of the next.
        DialogGame g;
        g.doc.gameOptions = c.gameOptions;
        City& city = g.AddCity(c.owner, 5, 5, c.flags);
        city.strength = static_cast<std::uint8_t>(c.strength);
        DialogEnv env = g.Env();
        CityWindow w(env, city, c.viewOnly);
        EXPECT_EQ(ButtonOf(w, "farm")->isEnabled(), c.farm);
        EXPECT_EQ(ButtonOf(w, "bank")->isEnabled(), c.bank);
        EXPECT_EQ(ButtonOf(w, "university")->isEnabled(), c.university);
        EXPECT_EQ(ButtonOf(w, "factory")->isEnabled(), c.factory);
        EXPECT_EQ(ButtonOf(w, "fort")->isEnabled(), c.fort);
        EXPECT_TRUE(ButtonOf(w, "close")->isEnabled());
        EXPECT_EQ(ButtonOf(w, "university")->text(), QString::fromUtf8(c.universityText));
        EXPECT_EQ(ButtonOf(w, "factory")->text(), QString::fromUtf8(c.factoryText));
        EXPECT_EQ(ButtonOf(w, "fort")->text(), QString::fromUtf8(c.fortText));
        // Name and rate can be edited only by the owner, and only when the window is not opened
        // for viewing.
        const bool editable = !c.viewOnly && c.owner == 0;
        EXPECT_EQ(w.findChild<QLineEdit*>("name")->isEnabled(), editable);
        EXPECT_EQ(w.findChild<QLineEdit*>("rate")->isEnabled(), editable);
    }
}

TEST(CityWindow, FiguresFollowTheEditedRateAndTheTitleTheName) {
    DialogGame g;
    // An over-taxed city whose population reads 2000.
    City& city = g.AddCity(0, 5, 5, kCityOverTaxed, 200);
    city.food = 5;
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stadt - Ostwehr"));
    EXPECT_EQ(LabelText(w, "population"), QStringLiteral("2000"));
    auto* rate = w.findChild<QLineEdit*>("rate");
    struct Step {
        const char* typed;
        const char* growth;
        const char* income;
    };
    // (8 + 110 × 0.04536…) = 12 dollars at full rate, scaled by the rate; 70 is over-taxed in this city.
    for (const Step s : {Step{"0", "20%", "$0"}, Step{"40", "3%", "$4"}, Step{"100", "-12%", "ÜBERSTEUERT"},
                         Step{"150", "1%", "$6"}, Step{"", "1%", "$6"}}) {
        // Rate 40 gives 12 × 0.4 = 4.8, shown as $4, so income is rounded down. Both 150 and an
        // empty field give $6, which is 12 at half rate, so text outside 0 to 100 does not change
        // the figures from that rate.
        SCOPED_TRACE(s.typed);
        rate->setText(QString::fromLatin1(s.typed));
        EXPECT_EQ(LabelText(w, "growth"), QString::fromUtf8(s.growth));
        EXPECT_EQ(LabelText(w, "income"), QString::fromUtf8(s.income));
    }
    auto* name = w.findChild<QLineEdit*>("name");
    // Editing the name retitles the window at once.
    name->setText(QStringLiteral("Neuhäusen"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stadt - Neuhäusen"));
    // Typed characters the record cannot hold are refused; the name stays at 13 characters.
    for (const QChar c : QStringLiteral("\u0141\u20ACabcdef")) {
        // Each character arrives as a key event carrying its text, as typing does, so key handling
        // rather than setText decides what is kept.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(name, &key);
    }
    // Ł is refused and € is kept. After abc the name has 13 characters (9 + 1 + 3), so d, e and f
    // are refused.
    EXPECT_EQ(name->text(), QStringLiteral("Neuhäusen\u20ACabc"));
}

TEST(CityWindow, FoodShowsStockAndTrendOrTheWarnings) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5, 0, 200);
    city.food = 5;
    // 2000 inhabitants growing to 2020 eat 2 a turn; no farms around.
    EXPECT_EQ(CityFigures(g.doc, city, 50).food, QStringLiteral("5t -"));
    g.doc.SetTile(6, 5, 125); // one farm brings 2
    EXPECT_EQ(CityFigures(g.doc, city, 50).food, QStringLiteral("5t +"));
    city.food = 0;
    EXPECT_EQ(CityFigures(g.doc, city, 50).food, QStringLiteral("SEHR GERING"));
    // Stored in a byte, -3 becomes 253, and the figures show it as starving rather than as a large
    // stock.
    city.food = static_cast<std::uint8_t>(-3);
    EXPECT_EQ(CityFigures(g.doc, city, 50).food, QStringLiteral("HUNGERN"));
}

TEST(CityWindow, TooLittleMoneyShowsTheMoneyMessageAndBuysNothing) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5);
    g.P(0).SetMoney(60); // 60 − 25 cannot pay 40
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    // The question is answered Yes and the money message OK. After the refusal nothing is sent, no
    // flag is set, and the button stays on for another try.
    const QStringList shown = Buy(ButtonOf(w, "bank"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], Text(61302));
    EXPECT_EQ(shown[1], QStringLiteral("Dafür reicht Ihr Geld nicht!"));
    EXPECT_TRUE(g.link.lines.empty());
    EXPECT_EQ(city.cityFlags, 0);
    EXPECT_EQ(g.P(0).Money(), 60);
    EXPECT_TRUE(ButtonOf(w, "bank")->isEnabled());

    // No to the question: nothing either.
    g.P(0).SetMoney(1000);
    // With enough money, a No ends it: one box, and nothing sent.
    QStringList texts;
    AnswerBoxes({QMessageBox::No}, &texts);
    ButtonOf(w, "bank")->click();
    EXPECT_EQ(texts.size(), 1);
    EXPECT_TRUE(g.link.lines.empty());
    EXPECT_TRUE(ButtonOf(w, "bank")->isEnabled());
}

TEST(CityWindow, PurchasesSendDisableAndRefresh) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5);
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    // Kept to show that the bank's share changes the income at once.
    const QString before = LabelText(w, "income");

    // From 1000, the bank costs 40 (960 left), the farm 10, a new fort 30 and the factory 150,
    // leaving 770 at the end.
    EXPECT_EQ(Buy(ButtonOf(w, "bank")), QStringList{Text(61302)});
    EXPECT_TRUE(g.Sent("BUYBANK " + std::to_string(city.id)));
    EXPECT_FALSE(ButtonOf(w, "bank")->isEnabled());
    EXPECT_EQ(g.P(0).Money(), 960);
    EXPECT_TRUE(g.user.Saw("sound FRIC.WAV"));
    EXPECT_NE(LabelText(w, "income"), before); // the bank's share shows at once

    EXPECT_EQ(Buy(ButtonOf(w, "farm")), QStringList{QString::fromStdString(FormatString(61306, {"10"}))});
    EXPECT_TRUE(g.SentPrefix("BUYFARM 0,"));
    EXPECT_FALSE(ButtonOf(w, "farm")->isEnabled());

    // Strength 4 without the fort flag buys the fort itself rather than a repair, and sets the
    // flag.
    city.strength = 4;
    EXPECT_EQ(Buy(ButtonOf(w, "fort")), QStringList{Text(61304)}); // no fort yet: the fort itself
    EXPECT_EQ(city.cityFlags & kCityFort, kCityFort);
    EXPECT_FALSE(ButtonOf(w, "fort")->isEnabled());

    EXPECT_EQ(Buy(ButtonOf(w, "factory")), QStringList{Text(61305)});
    EXPECT_TRUE(g.Sent("BUYFACT " + std::to_string(city.id)));
    EXPECT_FALSE(ButtonOf(w, "factory")->isEnabled());
    EXPECT_EQ(g.P(0).Money(), 1000 - 40 - 10 - 30 - 150);
}

TEST(CityWindow, DamagedFortIsRepairedForItsShare) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5, kCityFort);
    // With the fort flag and strength 4 the button repairs: the message carries 4 and 15, strength
    // returns to 8, and 15 is taken from 1000.
    city.strength = 4;
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    EXPECT_EQ(Buy(ButtonOf(w, "fort")),
              QStringList{QString::fromStdString(FormatString(61341, {"4", "15"}))});
    EXPECT_EQ(city.strength, 8);
    EXPECT_EQ(g.P(0).Money(), 985);
    EXPECT_FALSE(ButtonOf(w, "fort")->isEnabled());
}

TEST(CityWindow, FarmWithoutRoomDisablesTheButtonAndCostsNothing) {
    DialogGame g;
    // Every tile becomes mountain, so the farm finds no room. The second box carries the failure
    // text, and the button turns off without charging money or sending anything.
    g.doc.tiles.assign(g.doc.tiles.size(), 28); // mountains all round
    City& city = g.AddCity(0, 5, 5);
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    const QStringList shown = Buy(ButtonOf(w, "farm"), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], Text(61307));
    EXPECT_FALSE(ButtonOf(w, "farm")->isEnabled());
    EXPECT_EQ(g.P(0).Money(), 1000);
    EXPECT_TRUE(g.link.lines.empty());
}

TEST(CityWindow, UniversityAsksTheFieldThenBuysTheResearch) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5);
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    QStringList texts;
    // The field dialog is modal. Inside it, the boxes that follow the choice are armed first (Yes
    // for the question, OK for the result), then navy is picked.
    WhenModalOpens([&](QWidget* dialog) {
        AnswerBoxes({QMessageBox::Yes, QMessageBox::Ok}, &texts);
        dialog->findChild<QPushButton*>("navy")->click();
    });
    ButtonOf(w, "university")->click();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Eine Universität erlaubt")));
    EXPECT_EQ(texts[1], Text(61362));
    // Choosing navy puts 1 after the city id in BUYUNIV.
    EXPECT_TRUE(g.SentPrefix("BUYUNIV " + std::to_string(city.id) + ",1,"));
    EXPECT_EQ(city.cityFlags & kCityUniversity, kCityUniversity);
    EXPECT_FALSE(ButtonOf(w, "university")->isEnabled());

    // Cancelling the field buys nothing.
    City& other = g.AddCity(0, 9, 9);
    CityWindow w2(env, other, false);
    // Clearing the link first lets the check see only what the cancelled choice sends.
    g.link.lines.clear();
    WhenModalOpens([](QWidget* dialog) { dialog->findChild<QPushButton*>("cancel")->click(); });
    ButtonOf(w2, "university")->click();
    EXPECT_TRUE(g.link.lines.empty());
    EXPECT_TRUE(ButtonOf(w2, "university")->isEnabled());
}

TEST(CityWindow, DiscoveredUnitIsOfferedAndJoinsTheTree) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5, kCityTechnology);
    // With the technology flag and research 15, the university button offers the discovered unit:
    // one message, one BUYUNIT, the unit joins the city's tree and the button turns off.
    city.research = 15;
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    auto* tree = w.findChild<UnitTree*>("units");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    const QStringList shown = Buy(ButtonOf(w, "university"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Die Einheit ")));
    EXPECT_TRUE(g.SentPrefix("BUYUNIT "));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_FALSE(ButtonOf(w, "university")->isEnabled());
}

TEST(CityWindow, FactoryOpensTheBaseWindowAndClosesAfterAUnitWasBought) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5, kCityFactory);
    DialogEnv env = g.Env();
    CityWindow w(env, city, false);
    // The factory button opens the base window modally. Buying the first army row there closes
    // both windows and leaves the city window Accepted.
    WhenModalOpens([](QWidget* base) {
        auto* list = base->findChild<QTreeWidget*>("armyList");
        ASSERT_NE(list, nullptr);
        list->topLevelItem(0)->setSelected(true);
        base->findChild<QPushButton*>("buyUnit")->click();
    });
    ButtonOf(w, "factory")->click();
    EXPECT_TRUE(g.SentPrefix("BUYUNIT "));
    EXPECT_EQ(w.findChild<UnitTree*>("units")->topLevelItemCount(), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted); // closed along with the base window

    // Closing the base window without buying keeps the city window open.
    CityWindow again(env, city, false);
    // Closing the base window with its own button leaves the city window Rejected, because no
    // purchase closed it.
    WhenModalOpens([](QWidget* base) { base->findChild<QPushButton*>("close")->click(); });
    ButtonOf(again, "factory")->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST(CityWindow, ClosingStoresNameRateAndFixedMark) {
    DialogGame g;
    City& city = g.AddCity(0, 5, 5);
    DialogEnv env = g.Env();
    {
        // Each window lives in its own block, so it is gone before the checks run.
        CityWindow w(env, city, false);
        w.findChild<QLineEdit*>("name")->setText(QStringLiteral("Großkirchheim"));
        w.findChild<QLineEdit*>("rate")->setText(QStringLiteral("30"));
        w.findChild<QCheckBox*>("fixed")->setChecked(true);
        ButtonOf(w, "close")->click();
    }
    // The stored name holds ß as the single byte 0xDF rather than the two bytes UTF-8 would use.
    EXPECT_EQ(city.Name(), "Gro\xDF"
                           "kirchheim");
    EXPECT_EQ(city.taxRate, 30);
    EXPECT_EQ(city.cityFlags & kCityFixedTax, kCityFixedTax);
    // One record goes out for the closed window.
    EXPECT_EQ(g.RecordsSent(), 1);

    // A rate outside 0 to 100 keeps the city's rate; the name still goes in.
    {
        CityWindow w(env, city, false);
        w.findChild<QLineEdit*>("name")->setText(QStringLiteral("Au"));
        w.findChild<QLineEdit*>("rate")->setText(QStringLiteral("250"));
        // Closing by reject still stores the name.
        w.reject();
    }
    EXPECT_EQ(city.Name(), "Au");
    EXPECT_EQ(city.taxRate, 30);

    // Read-only: nothing is stored.
    {
        // Opened view-only, even accept changes nothing.
        CityWindow w(env, city, true);
        w.findChild<QLineEdit*>("name")->setText(QStringLiteral("Fremd"));
        w.accept();
    }
    EXPECT_EQ(city.Name(), "Au");
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// Pictures of the window for looking at it, only when CORVANE_SHOTS names a directory.
TEST(CityWindow, Shots) {
    // Pictures go to the directory named in CORVANE_SHOTS; without it the test is skipped.
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS not set";
    DialogGame g;
    g.doc.LoadNameFiles(".");
    struct Shot {
        const char* file;
        int type;
        std::uint8_t flags;
        int strength;
        bool viewOnly;
    };
    for (const Shot s : {Shot{"city.png", 1, kCityBank, 8, false},
                         Shot{"city_snow.png", 4, kCityFort | kCityFactory | kCityTechnology, 5, false},
                         Shot{"city_desert.png", 5, kCityOverTaxed, 8, false},
                         Shot{"city_forest_readonly.png", 6, 0, 8, true}}) {
        // Each city stands 3 squares further along per type, so no two share a square; all of them
        // stay in the same game.
        City& city = g.AddCity(0, 5 + 3 * s.type, 5, s.flags, 420);
        city.type = static_cast<std::uint8_t>(s.type);
        city.strength = static_cast<std::uint8_t>(s.strength);
        // Type 5 gets an empty food stock and later rate 75, alongside its over-taxed flag.
        city.food = s.type == 5 ? 0 : 7;
        city.research = 15;
        // A type-15 unit, plus a type-14 truck carrying a type-11 unit, fill the units tree with a
        // nested row.
        g.AddUnit(0, 15, city.x, city.y);
        Unit& truck = g.AddUnit(0, 14, city.x, city.y);
        g.AddUnit(0, 11, city.x, city.y).carrier = truck.id;
        DialogEnv env = g.Env();
        CityWindow w(env, city, s.viewOnly);
        if (s.type == 5)
            w.findChild<QLineEdit*>("rate")->setText(QStringLiteral("75"));
        w.show();
        // The short wait lets the shown window paint before it is grabbed.
        QTest::qWait(50);
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(s.file));
        w.hide();
    }
}

} // namespace
} // namespace corvane::test
