// "Stadt finden": which city a text finds, from the head and onward with wrapping, and the dialog itself.
#include "dialog_test_env.h"

#include "ui/dialogs/find_city_dialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace corvane::test {
namespace {

// Cities in list order (the list takes new objects at its head), a unit among them.
struct Cities : DialogGame {
    std::vector<std::uint16_t> ids;
    Cities() {
        const char* names[] = {"Berlin", "Bonn", "bremen", "K\xF6ln", "\xC4gypten", "Borstel"};
        for (int i = 5; i >= 0; --i) {
            City& c = AddCity(i % 2, i, 2);
            c.SetName(names[i]);
            ids.insert(ids.begin(), c.id);
            if (i == 3)
                AddUnit(0, 12, 3, 3);
        }
    }
};

TEST(FindCity, PrefixesMatchFromTheHeadWithoutRegardToCase) {
    Cities g;
    struct {
        const char* text;
        int city; // index into ids, -1 for none
    } const cases[] = {
        {"B", 0},  {"bo", 1}, {"BR", 2},   {"bremen", 2}, {"bremens", -1}, {"köln", 3},
        {"KÖ", 3}, {"äg", 4}, {"Bors", 5}, {"erlin", -1}, {"", -1},        {"x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCity(g.doc.objects, QString::fromUtf8(c.text)), c.city < 0 ? 0 : g.ids[c.city])
            << c.text;
}

TEST(FindCity, FindOnGoesBehindTheRememberedCityAndWrapsOnce) {
    Cities g;
    const auto& ids = g.ids;
    const QString b = QStringLiteral("b");
    EXPECT_EQ(FindCity(g.doc.objects, b, ids[0]), ids[1]);
    EXPECT_EQ(FindCity(g.doc.objects, b, ids[1]), ids[2]);
    EXPECT_EQ(FindCity(g.doc.objects, b, ids[2]), ids[5]); // past Köln, Ägypten and the unit
    EXPECT_EQ(FindCity(g.doc.objects, b, ids[5]), ids[0]); // wrapped to the head
    // The only match is found again; no match and an empty text find nothing.
    EXPECT_EQ(FindCity(g.doc.objects, QStringLiteral("K"), ids[3]), ids[3]);
    EXPECT_EQ(FindCity(g.doc.objects, QStringLiteral("z"), ids[3]), 0);
    EXPECT_EQ(FindCity(g.doc.objects, QString(), ids[3]), 0);
}

TEST(FindCity, TypingFindsFromTheHeadAndFindenMovesOn) {
    Cities g;
    std::vector<std::uint16_t> found;
    WhenModalOpens([&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("text"));
        EXPECT_EQ(field->maxLength(), 16);
        field->setText(QStringLiteral("Bo"));
        found.push_back(static_cast<std::uint16_t>(w->property("found").toUInt()));
        w->findChild<QPushButton*>(QStringLiteral("find"))->click();
        found.push_back(static_cast<std::uint16_t>(w->property("found").toUInt()));
        field->setText(QStringLiteral("B")); // a change starts again at the head
        found.push_back(static_cast<std::uint16_t>(w->property("found").toUInt()));
        if (qEnvironmentVariableIsSet("CORVANE_SHOTS"))
            w->grab().save(qEnvironmentVariable("CORVANE_SHOTS") + "/find_city.png");
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    auto env = g.Env();
    RunFindCityDialog(env);
    EXPECT_EQ(found, (std::vector<std::uint16_t>{g.ids[1], g.ids[5], g.ids[0]}));
}

} // namespace
} // namespace corvane::test
