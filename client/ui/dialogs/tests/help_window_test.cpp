// "Corvane Hilfe": the manual opens at the tutorial's anchor, its contents list follows the page, and the
// help commands and the lobby's topic find their pages in the game directory.
#include "dialog_test_env.h"

#include "ui/command_ids.h"
#include "ui/dialogs/help_window.h"
#include "ui/main_frame.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>

namespace corvane::test {
namespace {

QString PageOf(const HelpWindow& w) {
    return QFileInfo(w.Browser().source().toLocalFile()).fileName();
}

TEST(HelpWindow, ManualOpensAtTheTutorialAndTheCommandsFindTheirPages) {
    DialogTestApp();
    UseFreshSettings();
    CMainFrame frame;
    ASSERT_TRUE(frame.RunCommand(cmd::kManual));
    HelpWindow* help = HelpWindow::Existing();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Corvane Hilfe"));
    EXPECT_EQ(PageOf(*help), QStringLiteral("help-tutorial.html"));
    EXPECT_EQ(help->Browser().source().fragment(), QStringLiteral("Tutorial"));
    EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Tutorial.Sav")));
    SaveWindowShot(help, "help-tutorial.png");

    // The same window serves the other commands; back returns to the tutorial.
    ASSERT_TRUE(frame.RunCommand(cmd::kHelpTopics));
    EXPECT_EQ(HelpWindow::Existing(), help);
    EXPECT_EQ(PageOf(*help), QStringLiteral("help-inhalt.html"));
    EXPECT_EQ(help->findChild<QListWidget*>(QStringLiteral("contents"))->currentRow(), 0);
    ASSERT_TRUE(frame.RunCommand(cmd::kHomePage));
    EXPECT_EQ(PageOf(*help), QStringLiteral("help-homepage.html"));
    help->findChild<QPushButton*>(QStringLiteral("back"))->click();
    EXPECT_EQ(PageOf(*help), QStringLiteral("help-inhalt.html"));

    // Every page of the contents list is shipped, and its links lead to shipped pages.
    auto* contents = help->findChild<QListWidget*>(QStringLiteral("contents"));
    for (int i = 0; i < contents->count(); ++i) {
        const QString page = contents->item(i)->data(Qt::UserRole).toString();
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
        help->Open(page);
        const QString html = help->Browser().toHtml();
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = QFileInfo(m.next().captured(1)).fileName();
            EXPECT_TRUE(QFileInfo::exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
    help->Open(QString::fromLatin1(help::kUnits));
    SaveWindowShot(help, "help-units.png");
    help->Open(QString::fromLatin1(help::kContents));
    SaveWindowShot(help, "help-contents.png");
    delete help;
}

} // namespace
} // namespace corvane::test
