// The city report of a turn start and the "Erwartetes Einkommen" preview.
#include "city_report_window.h"

#include "city_window.h"

#include "../ui_strings.h"

#include "game/model/string_table.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>

namespace corvane {
namespace {

// Preferred widths of the five columns, in the order of the five headings that start at
// str::kColumnCity. Each width is only a floor: the loop after the rows widens a column when its
// heading or cells need more room.
constexpr std::array<int, 5> kColumnWidths{110, 65, 56, 44, 50};
// Ghost-town rows store 0 in this role. The selection check treats 0 as "no city", so such a row
// never enables the button and never opens anything.
constexpr int kCityIdRole = Qt::UserRole;

// Enter (or Return) on the list opens the chosen row's city, as the button does.
class ReportList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // RunCityReport sets this to the same action as the open button. While it is empty, Enter goes
    // on to the tree's own key handling.
    std::function<void()> onEnter;
    int ContentWidth(int column) const { return sizeHintForColumn(column); }

protected:
    // Return and Enter are consumed only when a handler is set. Every other key reaches
    // QTreeWidget unchanged.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

// No thousands separator: 1500 becomes "$1500", and -20 becomes "$-20".
QString Money(int dollars) {
    return QStringLiteral("$%1").arg(dollars);
}

QLabel* SumLabel(const QString& text, const char* name, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

QString CityReportTitle(const CityReport& report) {
    // The turn's report is named after its income column.
    const std::string title = report.title.empty() ? UiText(str::kColumnCity + 4) : report.title;
    return QString::fromStdString(title) + QStringLiteral(" - ") + QString::fromStdString(report.caption);
}

void RunCityReport(DialogEnv& env, const CityReport& report) {
    // The default way to open a city is its own window, with viewOnly false. Whether it is still
    // read-only is decided by CityWindow itself.
    RunCityReport(env, report, [&env](std::uint16_t id) { RunCityWindow(env, id, false); });
}

void RunCityReport(DialogEnv& env, const CityReport& report,
                   const std::function<void(std::uint16_t)>& openCity) {
    // A stack dialog run by exec() before the function returns. This is why the lambdas below can
    // hold env, openCity and list by reference.
    QDialog dialog(env.parent);
    dialog.setObjectName(QStringLiteral("CityReport"));
    dialog.setWindowTitle(CityReportTitle(report));
    auto* layout = new QVBoxLayout(&dialog);

    auto* heading = new QLabel(CityReportTitle(report), &dialog);
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* list = new ReportList(&dialog);
    list->setObjectName(QStringLiteral("rows"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << QString::fromStdString(UiText(str::kColumnCity + c));
    list->setHeaderLabels(headers);
    // Ghost towns are only greyed with the palette's disabled text colour, not disabled. They stay
    // selectable but carry id 0.
    const QColor ghost = dialog.palette().color(QPalette::Disabled, QPalette::Text);
    for (const CityReportRow& row : report.rows) {
        auto* item = new QTreeWidgetItem(list);
        for (int c = 0; c < 5; ++c) {
            item->setText(c, QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
            if (c > 0)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setData(0, kCityIdRole, row.ghostTown ? 0 : row.cityId);
        if (row.ghostTown)
            for (int c = 0; c < 5; ++c)
                item->setForeground(c, ghost);
        // Only the fourth column turns red for a starving city; the rest of the row keeps its
        // colour.
        if (row.starving)
            item->setForeground(3, QColor(0xB0, 0x10, 0x10));
    }
    // The listed widths, widened where a German heading or a cell would not fit them.
    QFontMetrics metrics(list->header()->font());
    // The widest of three wins. For example, column 1 has a floor of 65; with a heading 70 px wide
    // and cells 40 px wide, the column gets max(65, 86, 52) = 86.
    for (int c = 0; c < 5; ++c)
        list->setColumnWidth(
            c, std::max({kColumnWidths[static_cast<std::size_t>(c)],
                         metrics.horizontalAdvance(headers[c]) + 16, list->ContentWidth(c) + 12}));
    // The sum of the final column widths, plus the frame on both sides and 24 spare pixels, so all
    // columns fit side by side.
    list->setMinimumWidth([&] {
        int w = 0;
        for (int c = 0; c < 5; ++c)
            w += list->columnWidth(c);
        return w + 2 * list->frameWidth() + 24;
    }());
    list->setMinimumHeight(180);
    layout->addWidget(list, 1);

    auto* sums = new QGroupBox(&dialog);
    auto* sumGrid = new QFormLayout(sums);
    sumGrid->setLabelAlignment(Qt::AlignLeft);
    sumGrid->addRow(QStringLiteral("Einkommen der Städte"),
                    SumLabel(Money(report.cityIncome), "citySum", sums));
    // What a living player is paid however little his cities earn stands apart, not as city income.
    if (report.citySum > report.cityIncome)
        sumGrid->addRow(QStringLiteral("Grundeinkommen"),
                        SumLabel(Money(report.citySum - report.cityIncome), "floor", sums));
    sumGrid->addRow(QStringLiteral("Einkommen der Minen"), SumLabel(Money(report.mineSum), "mineSum", sums));
    const int turns = report.turns;
    // Three turns give "Gesamt (3 Züge)"; one turn, or zero, gives plain "Gesamt".
    const QString totalName =
        turns > 1 ? QStringLiteral("Gesamt (%1 Züge)").arg(turns) : QStringLiteral("Gesamt");
    sumGrid->addRow(totalName, SumLabel(Money(report.total), "total", sums, true));
    layout->addWidget(sums);

    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QStringLiteral("Stadt &ansehen"), &dialog);
    open->setObjectName(QStringLiteral("open"));
    // Disabled until a row with a real city id is selected.
    open->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), &dialog);
    close->setObjectName(QStringLiteral("close"));
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Returns 0 when there is no current item, or when the current item is not selected, since a
    // current item can outlive its selection. Otherwise returns the stored id, which is 0 for
    // ghost towns.
    auto chosen = [list]() -> std::uint16_t {
        const QTreeWidgetItem* item = list->currentItem();
        if (!item || !item->isSelected())
            return 0;
        return static_cast<std::uint16_t>(item->data(0, kCityIdRole).toUInt());
    };
    auto openChosen = [&env, &openCity, chosen] {
        const std::uint16_t id = chosen();
        // The id is looked up in the document again, so a row whose city no longer exists opens
        // nothing.
        if (id && env.Doc().objects.FindById(id))
            openCity(id);
    };
    list->onEnter = openChosen;
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, &dialog,
                     [open, chosen] { open->setEnabled(chosen() != 0); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, [openChosen] { openChosen(); });
    QObject::connect(open, &QPushButton::clicked, &dialog, openChosen);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Keyboard focus starts on "Schließen" rather than on the list.
    close->setFocus();
    dialog.exec();
}

} // namespace corvane
