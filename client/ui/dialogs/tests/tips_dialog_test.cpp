// "Tip des Tages": the reading rules of tips.txt, the stored position and time stamp, and the start-up.
#include "dialog_test_env.h"

#include "ui/app_settings.h"
#include "ui/command_ids.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/main_frame.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace corvane::test {
namespace {

// Skipped: comments, blank-led, tab-led and empty lines, around three tips.
const QByteArray kTips = "; Kommentar\r\n"
                         "Erster Tip\r\n"
                         "\r\n"
                         " eingerückt\r\n"
                         "\tmit Tabulator\r\n"
                         "Zweiter Tip\r\n"
                         "; noch ein Kommentar\r\n"
                         "Dritter Tip \xfc\r\n";

class TipsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        UseFreshSettings();
        previous_ = QDir::currentPath();
        QDir::setCurrent(game_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    void WriteTips(const QByteArray& bytes) {
        QFile f(QStringLiteral("tips.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QString TipOf(TipsDialog& d) { return d.findChild<QLabel*>(QStringLiteral("tip"))->text(); }
    static void Next(TipsDialog& d) { d.findChild<QPushButton*>(QStringLiteral("nextTip"))->click(); }
    // The tip a freshly built dialog reads.
    QString TipAtNextStart() {
        TipsDialog d(nullptr, [this](const QString& e) { errors_ << e; });
        return TipOf(d);
    }

    QTemporaryDir game_;
    QString previous_;
    QStringList errors_;
};

TEST_F(TipsDialogTest, MissingFileSaysSoAndDisablesNextTip) {
    TipsDialog d(nullptr, [this](const QString& e) { errors_ << e; });
    SaveWindowShot(&d, "tips-missing.png");
    EXPECT_EQ(TipOf(d), QStringLiteral("Die Tips Datei existiert nicht im angegebenen Verzeichnis"));
    EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("nextTip"))->isEnabled());
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(TipsDialogTest, SkipsNonTipLinesAndGoesRoundAtTheEnd) {
    WriteTips(kTips);
    TipsDialog d(nullptr, [this](const QString& e) { errors_ << e; });
    EXPECT_EQ(TipOf(d), QStringLiteral("Erster Tip"));
    Next(d);
    EXPECT_EQ(TipOf(d), QStringLiteral("Zweiter Tip"));
    Next(d);
    EXPECT_EQ(TipOf(d), QStringLiteral("Dritter Tip ü")); // Windows-1252 on disk
    Next(d);
    EXPECT_EQ(TipOf(d), QStringLiteral("Erster Tip"));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(TipsDialogTest, EachStartMovesOnByOneTipAndANewFileStartsAtItsFirst) {
    WriteTips(kTips);
    EXPECT_EQ(TipAtNextStart(), QStringLiteral("Erster Tip"));
    const int afterFirst = ReadSettingInt("Tip", "FilePos", -1);
    EXPECT_EQ(afterFirst, kTips.indexOf("Erster Tip\r\n") + 12);
    EXPECT_EQ(TipAtNextStart(), QStringLiteral("Zweiter Tip"));
    EXPECT_GT(ReadSettingInt("Tip", "FilePos", -1), afterFirst);
    EXPECT_EQ(ReadSetting("Tip", "TimeStamp", "").size(), 24u);

    // A file made at another time (its stamp no longer matches) is read from its first tip.
    WriteSetting("Tip", "TimeStamp", "Thu Jan  1 00:00:00 1998");
    EXPECT_EQ(TipAtNextStart(), QStringLiteral("Erster Tip"));
    EXPECT_NE(ReadSetting("Tip", "TimeStamp", ""), "Thu Jan  1 00:00:00 1998");
}

TEST_F(TipsDialogTest, ALongLineGivesAtMost999Characters) {
    WriteTips(QByteArray(1200, 'x') + "\r\nKurz\r\n");
    TipsDialog d(nullptr, [this](const QString& e) { errors_ << e; });
    EXPECT_EQ(TipOf(d).size(), 999);
}

TEST_F(TipsDialogTest, TimeTextHasTheFixedForm) {
    const QDateTime t(QDate(1998, 3, 7), QTime(9, 5, 3));
    EXPECT_EQ(FileTimeText(t), QStringLiteral("Sat Mar  7 09:05:03 1998"));
}

TEST_F(TipsDialogTest, TheStartUpBoxDecidesTheStartButTheCommandAlwaysShows) {
    WriteTips(kTips);
    // StartUp 0 (the default): shown at start-up; clearing the box stores 1.
    int shown = 0;
    TipsAtStartUp(nullptr, [&shown](QDialog& d) {
        ++shown;
        SaveWindowShot(&d, "tips.png");
        d.findChild<QCheckBox*>(QStringLiteral("showAtStartUp"))->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ReadSettingInt("Tip", "StartUp", -1), 1);

    // Now the start reads a tip (the position moves on) without showing the window.
    const int before = ReadSettingInt("Tip", "FilePos", -1);
    TipsAtStartUp(nullptr, [&shown](QDialog&) { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_GT(ReadSettingInt("Tip", "FilePos", -1), before);

    // "Tip des Tages..." shows it all the same.
    CMainFrame frame;
    QString tip;
    WhenModalOpens([&tip](QWidget* w) {
        tip = w->findChild<QLabel*>(QStringLiteral("tip"))->text();
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    EXPECT_TRUE(frame.RunCommand(cmd::kTipOfTheDay));
    EXPECT_EQ(tip, QStringLiteral("Dritter Tip ü")); // on from where the last start stopped
}

} // namespace
} // namespace corvane::test
