// The tax-rate dialog: the rate entered, kept within 0 to 100, and nothing when cancelled.
#include "dialog_test_env.h"

#include "ui/dialogs/tax_rate_dialog.h"

#include <QPushButton>
#include <QSpinBox>

namespace corvane::test {
namespace {

TEST(TaxRateDialog, ReturnsTheEnteredRateOrNothing) {
    DialogTestApp();
    int shown = -1;
    WhenModalOpens([&](QWidget* d) {
        auto* rate = d->findChild<QSpinBox*>("rate");
        shown = rate->value();
        EXPECT_EQ(rate->maximum(), 100);
        rate->setValue(35);
        d->findChild<QPushButton*>("ok")->click();
    });
    EXPECT_EQ(RunTaxRateDialog(nullptr, 50), std::optional<int>(35));
    EXPECT_EQ(shown, 50);

    WhenModalOpens([&](QWidget* d) {
        shown = d->findChild<QSpinBox*>("rate")->value();
        d->findChild<QPushButton*>("cancel")->click();
    });
    EXPECT_EQ(RunTaxRateDialog(nullptr, 140), std::nullopt);
    EXPECT_EQ(shown, 100);
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

// A picture of the dialog, only when CORVANE_SHOTS names a directory.
TEST(TaxRateDialog, Shot) {
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "CORVANE_SHOTS not set";
    DialogTestApp();
    WhenModalOpens([&](QWidget* d) {
        d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tax.png"));
        d->findChild<QPushButton*>("cancel")->click();
    });
    RunTaxRateDialog(nullptr, 50);
}

} // namespace
} // namespace corvane::test
