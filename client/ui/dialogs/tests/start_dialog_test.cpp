// The start dialog: each button's result.
#include "dialog_test_env.h"

#include "ui/dialogs/start_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace corvane::test {
namespace {

TEST(StartDialog, ButtonsGiveTheirResults) {
    DialogTestApp();
    // Each button's object name, paired with the value RunStartDialog must return for it.
    const std::pair<const char*, int> cases[] = {
        {"internet", kStartInternet}, {"local", kStartLocal}, {"continue", kStartContinue}};
    for (const auto& [button, result] : cases) {
        // Registered before each run, since RunStartDialog blocks until the handler clicks; button
        // is captured by value.
        WhenModalOpens([button](QWidget* w) {
            SaveWindowShot(w, "start.png");
            w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        EXPECT_EQ(RunStartDialog(nullptr), result) << button;
    }
    // Escape goes on as "Fortfahren" does.
    WhenModalOpens([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(RunStartDialog(nullptr), kStartContinue);
}

} // namespace
} // namespace corvane::test
