// The announcement dialogs: which message becomes which announcement, and what each one shows.
#include "dialog_test_env.h"

#include "ui/dialogs/announcement_dialogs.h"
#include "ui/dialogs/game_dialogs.h"

#include "game/model/string_table.h"

#include <QLabel>
#include <QPushButton>

namespace corvane::test {
namespace {

// What the handler read from the shown dialog; a field stays empty when the dialog has no label of
// that name.
struct Shown {
    QString dialog, title, heading, text;
};

// Looks at the next modal dialog and closes it with its OK button.
void CloseNextDialog(Shown& shown) {
    // Arms a handler for the next modal dialog only, so it must be called before each call that
    // opens one. `shown` is captured by reference and filled while that call runs.
    WhenModalOpens([&shown](QWidget* w) {
        shown.dialog = w->objectName();
        shown.title = w->windowTitle();
        if (auto* h = w->findChild<QLabel*>(QStringLiteral("heading")))
            shown.heading = h->text();
        if (auto* t = w->findChild<QLabel*>(QStringLiteral("text")))
            shown.text = t->text();
        // When `CORVANE_SHOTS` is set, each dialog is also saved as a PNG named after its object
        // name in that directory.
        if (qEnvironmentVariableIsSet("CORVANE_SHOTS"))
            w->grab().save(qEnvironmentVariable("CORVANE_SHOTS") + "/" + w->objectName() + ".png");
        // Every announcement closed this way must offer a push button named "ok".
        w->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
}

TEST(Announcements, ConquestMessagesBecomeTheirAnnouncementsWithTheMessageText) {
    DialogTestApp();
    struct {
        int id;
        const char* dialog;
        const char* title;
        const char* heading;
    } const cases[] = {
        {str::kPlayerDefeated, "BaseConquered", "Feindliche Basis erobert!", "Basis eingenommen!"},
        {str::kCityConquered, "CityConquered", "Feindliche Stadt erobert!", "Stadt eingenommen!"},
    };
    // CloseNextDialog is called inside the loop, once for each dialog the cases open.
    for (const auto& c : cases) {
        Shown shown;
        CloseNextDialog(shown);
        const QString text = QStringLiteral("Die Stadt Mardorf ist unter unserer Kontrolle!");
        // True means the message was shown as an announcement rather than left to the caller.
        EXPECT_TRUE(ShowMessageAsAnnouncement(nullptr, c.id, text));
        EXPECT_EQ(shown.dialog, QString::fromLatin1(c.dialog));
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.heading, QString::fromUtf8(c.heading));
        EXPECT_EQ(shown.text, text);
    }
    // Any other message stays a message box of the caller.
    EXPECT_FALSE(ShowMessageAsAnnouncement(nullptr, str::kTechnologyFound, QStringLiteral("x")));
}

TEST(Announcements, FoundedBaseNewUnitAndVictoryShowTheirOwnTexts) {
    DialogGame g;
    Shown base;
    CloseNextDialog(base);
    ShowAnnouncement(nullptr, Announcement::BaseEstablished);
    EXPECT_EQ(base.heading, QStringLiteral("Basis errichtet!"));
    EXPECT_FALSE(base.text.isEmpty());

    City& city = g.AddCity(0, 5, 5);
    city.SetName("M\xFChlau");
    const Unit& unit = g.AddUnit(0, 13, 5, 5);
    g.doc.unitNames[13] = "Panzer";
    // The description table starts at type 11, so type 13's description sits at index 2.
    g.doc.unitDescriptions[13 - 11] = "Schwer gepanzert und schnell";
    Shown research;
    CloseNextDialog(research);
    auto env = g.Env();
    // The heading is the unit type's name; the text must contain both the city's name and the
    // type's description.
    ShowNewUnitDialog(env, unit.id, city.id, 13);
    EXPECT_EQ(research.heading, QStringLiteral("Panzer"));
    EXPECT_TRUE(research.text.contains(QStringLiteral("Mühlau"))) << research.text.toStdString();
    EXPECT_TRUE(research.text.contains(QStringLiteral("Schwer gepanzert und schnell")));

    Shown won, dead;
    CloseNextDialog(won);
    ShowVictoryPicture(nullptr, QStringLiteral("Adler"));
    // The victory heading is the player name followed by a fixed suffix.
    EXPECT_EQ(won.heading, QStringLiteral("Adler, Sie haben GEWONNEN!!"));
    // The rules tell a wiped-out player in a message of their own; the picture adds no second text.
    CloseNextDialog(dead);
    ShowDeadPicture(nullptr, QStringLiteral("Adler"));
    EXPECT_EQ(dead.dialog, QStringLiteral("Dead"));
    EXPECT_TRUE(dead.heading.isEmpty());
}

} // namespace
} // namespace corvane::test
