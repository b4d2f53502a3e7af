// The university's choice of field: each button's field, and the air force only once research can go on.
#include "dialog_test_env.h"

#include "ui/dialogs/university_dialog.h"

#include "game/model/string_table.h"

#include <QMessageBox>
#include <QPushButton>

namespace corvane::test {
namespace {

int Choose(DialogGame& g, std::vector<const char*> clicks) {
    WhenModalOpens([clicks](QWidget* d) {
        for (const char* name : clicks)
            d->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    });
    DialogEnv env = g.Env();
    return RunUniversityDialog(env);
}

TEST(UniversityDialog, EachButtonChoosesItsField) {
    DialogGame g;
    EXPECT_EQ(Choose(g, {"army"}), 0);
    EXPECT_EQ(Choose(g, {"navy"}), 1);
    EXPECT_EQ(Choose(g, {"air"}), 2);
    EXPECT_EQ(Choose(g, {"cancel"}), -1);
}

TEST(UniversityDialog, AirForceBeyondTheGameIsRefusedAndTheDialogStays) {
    DialogGame g;
    g.doc.lastAirUnit = 38;
    g.P(0).SetAirTech(37);
    g.P(0).SetAirResearch(1); // next would be 39
    EXPECT_FALSE(AirResearchPossible(g.doc, 0));
    QString refusal;
    WhenModalOpens([&](QWidget* d) {
        WhenModalOpens([&, d](QWidget* box) {
            refusal = static_cast<QMessageBox*>(box)->text();
            box->close();
            // Still open after the refusal: the army is taken.
            d->findChild<QPushButton*>("army")->click();
        });
        d->findChild<QPushButton*>("air")->click();
    });
    DialogEnv env = g.Env();
    EXPECT_EQ(RunUniversityDialog(env), 0);
    EXPECT_EQ(refusal, QString::fromStdString(FormatString(61373, {})));
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// A picture of the dialog, only when CORVANE_SHOTS names a directory.
TEST(UniversityDialog, Shot) {
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS not set";
    DialogGame g;
    WhenModalOpens([&](QWidget* d) {
        d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/university.png"));
        d->findChild<QPushButton*>("cancel")->click();
    });
    DialogEnv env = g.Env();
    RunUniversityDialog(env);
}

} // namespace
} // namespace corvane::test
