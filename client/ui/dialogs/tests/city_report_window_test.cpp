// The city report: its title, rows and sums, and which rows open their city.
#include "dialog_test_env.h"

#include "ui/dialogs/city_report_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace corvane::test {
namespace {

// A three-turn report with two rows, a living city and a ghost town whose city still exists in the
// document, plus the sums shown at the foot.
struct ReportGame : DialogGame {
    CityReport report;
    std::uint16_t cityId = 0;
    ReportGame() {
        City& city = AddCity(0, 4, 4);
        cityId = city.id;
        report.turns = 3;
        report.caption = "3 Z\xC3\xBCge";
        CityReportRow row;
        row.cityId = city.id;
        // Cells are shown as given, in the order name, population, tax rate, food and income.
        row.cells = {"Ostwehr", "2000", "50%", "12t +", "14$"};
        report.rows.push_back(row);
        CityReportRow ghost;
        ghost.cityId = AddCity(0, 8, 8).id; // a preview's ghost town still stands
        ghost.ghostTown = true;
        ghost.cells = {"Mardorf", "Geister", "80%", "Verhungern", "Keine"};
        report.rows.push_back(ghost);
        report.cityIncome = 14;
        report.citySum = 14;
        report.mineSum = 20;
        // 102 is not 14 plus 20, so the total label shows this field as it is rather than a sum it
        // works out.
        report.total = 102;
    }
};

// A turn report's title is "Einkommen" followed by the caption; a preview puts its own title field
// before the caption instead.
TEST(CityReport, TitlesFollowTheCaption) {
    CityReport turn;
    turn.caption = "Gestern";
    EXPECT_EQ(CityReportTitle(turn), QStringLiteral("Einkommen - Gestern"));
    CityReport preview;
    preview.preview = true;
    preview.title = "Erwartetes Einkommen";
    preview.caption = "heute";
    EXPECT_EQ(CityReportTitle(preview), QStringLiteral("Erwartetes Einkommen - heute"));
}

TEST(CityReport, ShowsRowsAndSumsAndOpensOnlyLivingCities) {
    ReportGame g;
    QStringList firstRow, headers;
    QString citySum, mineSum, total;
    // Each flag starts at the opposite of its expected value, so a callback that never ran fails
    // the checks.
    bool openForGhost = true, openForCity = false;
    std::vector<std::uint16_t> opened;
    WhenModalOpens([&](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("rows"));
        for (int c = 0; c < 5; ++c) {
            firstRow << list->topLevelItem(0)->text(c);
            headers << list->headerItem()->text(c);
        }
        citySum = w->findChild<QLabel*>(QStringLiteral("citySum"))->text();
        mineSum = w->findChild<QLabel*>(QStringLiteral("mineSum"))->text();
        total = w->findChild<QLabel*>(QStringLiteral("total"))->text();
        auto* open = w->findChild<QPushButton*>(QStringLiteral("open"));
        // The open button follows the current row: it is off on the ghost town and on for the
        // living city.
        list->setCurrentItem(list->topLevelItem(1));
        openForGhost = open->isEnabled();
        list->setCurrentItem(list->topLevelItem(0));
        openForCity = open->isEnabled();
        if (qEnvironmentVariableIsSet("CORVANE_SHOTS"))
            w->grab().save(qEnvironmentVariable("CORVANE_SHOTS") + "/city_report.png");
        // Enter on a row, or the button, opens its city; the ghost town's row opens nothing.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter and the button on row 0 each open the city, so opened holds its id twice; Enter on
        // the ghost row adds nothing.
        QApplication::sendEvent(list, &enter);
        open->click();
        list->setCurrentItem(list->topLevelItem(1));
        QApplication::sendEvent(list, &enter);
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    auto env = g.Env();
    // The callback receives the id of each city opened.
    RunCityReport(env, g.report, [&opened](std::uint16_t id) { opened.push_back(id); });
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Name der Stadt"), QStringLiteral("Bevölkerung"),
                                    QStringLiteral("Steuersatz"), QStringLiteral("Nahrung"),
                                    QStringLiteral("Einkommen")}));
    EXPECT_EQ(firstRow, (QStringList{QStringLiteral("Ostwehr"), QStringLiteral("2000"), QStringLiteral("50%"),
                                     QStringLiteral("12t +"), QStringLiteral("14$")}));
    EXPECT_EQ(citySum, QStringLiteral("$14"));
    EXPECT_EQ(mineSum, QStringLiteral("$20"));
    EXPECT_EQ(total, QStringLiteral("$102"));
    EXPECT_FALSE(openForGhost);
    EXPECT_TRUE(openForCity);
    EXPECT_EQ(opened, (std::vector<std::uint16_t>{g.cityId, g.cityId}));
}

// A base without cities earns the floor: it shows as such, not as the cities' income.
TEST(CityReport, TheFloorOfIncomeIsNotCalledCityIncome) {
    // With no rows, cityIncome 0 and citySum 5, the city sum label reads $0 and the 5 appears on
    // the floor label instead.
    ReportGame g;
    g.report.rows.clear();
    g.report.cityIncome = 0;
    g.report.citySum = 5;
    g.report.mineSum = 0;
    g.report.total = 5;
    QString citySum, floor;
    WhenModalOpens([&](QWidget* w) {
        citySum = w->findChild<QLabel*>(QStringLiteral("citySum"))->text();
        // If the window has no floor label, floor stays empty and the check below fails.
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("floor")))
            floor = label->text();
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    auto env = g.Env();
    RunCityReport(env, g.report, [](std::uint16_t) {});
    EXPECT_EQ(citySum, QStringLiteral("$0"));
    EXPECT_EQ(floor, QStringLiteral("$5"));
}

} // namespace
} // namespace corvane::test
