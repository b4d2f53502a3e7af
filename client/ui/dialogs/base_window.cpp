// The base window "Basis": the empire's figures, buying units by class, the units inside, the radar.
#include "base_window.h"

#include "dialog_user_port.h"
#include "picture_pieces.h"
#include "unit_tree.h"

#include "../app_settings.h"

#include "game/model/unit_types.h"
#include "game/play/base_commands.h"
#include "game/rules/city_rules.h"
#include "pictures/pic_error.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace corvane {
namespace {

constexpr const char* kHeaderFile = "Base.pic";
// Position of the radar piece inside the 604 x 154 header image.
constexpr QPoint kRadarAt{200, 2};
constexpr const char* kTabSound = "Base.Wav";
constexpr const char* kRowSound = "Select.Wav";

// The header labels, kColumnWidths and the values array in FillTypeList all follow this column
// order. kColumns, the last entry, is the count.
enum Column { kName, kAttack, kAirAttack, kDefence, kRange, kSpeed, kCost, kDescription, kColumns };
// The description column keeps its 400; for every other column the value here is a floor.
constexpr std::array<int, kColumns> kColumnWidths{95, 30, 30, 30, 32, 32, 30, 400};
constexpr int kValueRole = Qt::UserRole;    // the number a value column sorts by
constexpr int kTypeRole = Qt::UserRole + 1; // the unit type of a row

// A row of a unit-type list: the name and description sort as text, the rest as numbers.
class TypeItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Uses the tree's current sort column, or column 0 for a row not in a tree. Name and
    // description compare as text in the user's locale. Every other column compares the int stored
    // under kValueRole, so 100 sorts after 30, where text order would put it first.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (c == kName || c == kDescription)
            return text(c).localeAwareCompare(other.text(c)) < 0;
        return data(c, kValueRole).toInt() < other.data(c, kValueRole).toInt();
    }
};

// One class tab: the category that limits its list, the first type number listed, the tab title
// and the list's object name.
struct ClassTab {
    Category category;
    int firstType;
    const char* title;
    const char* objectName;
};
// The order here is the tab order: tab index i shows lists_[i]. The unit tree is added after these
// three, so any later index means the tree.
constexpr std::array<ClassTab, 3> kClassTabs{{
    {Category::Army, kFirstArmy, "Heer", "armyList"},
    {Category::Navy, kFirstNavy, "Marine", "navyList"},
    {Category::Air, kFirstAir, "Luftwaffe", "airList"},
}};

// A modal window for one place. Result stays 0 unless a unit is bought with close-on-buy on, or a
// unit inside is chosen; then it holds that unit's id.
class BaseWindow final : public QDialog {
public:
    BaseWindow(DialogEnv& env, const GameObject& place, bool viewOnly);
    std::uint16_t Result() const { return result_; }

private:
    QImage HeaderImage() const;
    QTreeWidget* MakeTypeList(const ClassTab& tab);
    void FillTypeList(QTreeWidget* list, const ClassTab& tab);
    void RefreshFigures();
    void UpdateBuyButton();
    void SortBy(QTreeWidget* list, int column);
    void Buy();
    void BuySelectedTypes(QTreeWidget* list);
    void ChooseUnit();
    void BuyTheRadar();

    DialogEnv& env_;
    DialogUserPort port_;
    // The place's coordinates are copied, so the window keeps no reference to the place itself.
    const int x_, y_;
    // True only when not viewOnly and the place belongs to the current player. Buying, the radar,
    // the class lists and the unit tree all depend on it.
    const bool own_;
    std::uint16_t result_ = 0;

    PictureFrame* header_;
    QLabel* budget_;
    QLabel* cities_;
    QLabel* units_;
    QTabWidget* tabs_;
    std::array<QTreeWidget*, 3> lists_{};
    UnitTree* tree_;
    QPushButton* buy_;
    QPushButton* radar_;
};

BaseWindow::BaseWindow(DialogEnv& env, const GameObject& place, bool viewOnly)
    : QDialog(env.parent), env_(env), port_(env.ctx, this), x_(place.x), y_(place.y),
      own_(!viewOnly && place.owner == env.ctx.Player()) {
    setWindowTitle(QStringLiteral("Basis"));

    header_ = new PictureFrame(this);
    header_->setObjectName(QStringLiteral("header"));
    header_->setFixedSize(604, 154);
    header_->SetImage(HeaderImage());

    auto* empire = new QGroupBox(QStringLiteral("Mein Imperium"), this);
    auto* figures = new QFormLayout(empire);
    figures->setLabelAlignment(Qt::AlignLeft);
    budget_ = new QLabel(empire);
    cities_ = new QLabel(empire);
    units_ = new QLabel(empire);
    budget_->setObjectName(QStringLiteral("budget"));
    cities_->setObjectName(QStringLiteral("cities"));
    units_->setObjectName(QStringLiteral("units"));
    for (QLabel* l : {budget_, cities_, units_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addRow(QStringLiteral("Budget"), budget_);
    figures->addRow(QStringLiteral("Städte"), cities_);
    figures->addRow(QStringLiteral("Einheiten"), units_);

    buy_ = new QPushButton(QStringLiteral("&Einheit kaufen"), this);
    buy_->setObjectName(QStringLiteral("buyUnit"));
    // Off until a row or unit is chosen; UpdateBuyButton switches it.
    buy_->setEnabled(false);
    buy_->setDefault(true);
    radar_ = new QPushButton(QStringLiteral("&Radar kaufen"), this);
    radar_->setObjectName(QStringLiteral("buyRadar"));
    // The button is off when the player's status already carries kStatusRadar, so the radar can be
    // bought once.
    radar_->setEnabled(own_ && !(env.ctx.Me().Status() & kStatusRadar));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(buy_, &QPushButton::clicked, this, &BaseWindow::Buy);
    connect(radar_, &QPushButton::clicked, this, &BaseWindow::BuyTheRadar);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(empire);
    side->addStretch(1);
    side->addWidget(buy_);
    side->addWidget(radar_);
    side->addWidget(close);

    auto* top = new QHBoxLayout;
    top->addWidget(header_, 0, Qt::AlignTop);
    top->addLayout(side, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    // Added in kClassTabs order, so tab indices 0..2 match lists_.
    for (std::size_t i = 0; i < kClassTabs.size(); ++i) {
        lists_[i] = MakeTypeList(kClassTabs[i]);
        tabs_->addTab(lists_[i], QString::fromUtf8(kClassTabs[i].title));
    }

    tree_ = new UnitTree(tabs_);
    tree_->setObjectName(QStringLiteral("unitTree"));
    // Filled with the units at this place. A view-only or foreign window shows them, but the tree
    // is disabled.
    tree_->Fill(env.Doc(), x_, y_);
    tree_->setEnabled(own_);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &BaseWindow::UpdateBuyButton);
    // A double-click chooses the unit, under the same checks as the buy button on this tab.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseUnit(); });
    tabs_->addTab(tree_, QStringLiteral("Einheiten in der Basis"));
    // The buy button acts differently on each tab, so its state is worked out again.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        env_.ctx.Sound(kTabSound);
        UpdateBuyButton();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);

    RefreshFigures();
    // Starts at the layout's preferred width and 470 pixels high.
    resize(sizeHint().width(), 470);
}

// The base picture is the top 604 x 154 of the header file. With radar, the 112 x 92 piece below
// it is laid over at kRadarAt, using the file's transparent key. This is called again after the
// radar is bought.
QImage BaseWindow::HeaderImage() const {
    QImage image = DialogPicturePiece(kHeaderFile, 0, 0, 604, 154);
    if (env_.ctx.Me().Status() & kStatusRadar)
        DrawPieceTransparent(image, DialogPicturePiece(kHeaderFile, 0, 154, 112, 92), kRadarAt.x(),
                             kRadarAt.y(), PieceKey(kHeaderFile));
    return image;
}

// Builds one class list: eight columns, extended selection, and disabled for a foreign or
// view-only window. The sort indicator starts hidden, which makes the first header click sort
// ascending in SortBy.
QTreeWidget* BaseWindow::MakeTypeList(const ClassTab& tab) {
    auto* list = new QTreeWidget(this);
    list->setObjectName(QString::fromUtf8(tab.objectName));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setIconSize(QSize(16, 16));
    list->setColumnCount(kColumns);
    list->setHeaderLabels({QStringLiteral("Name der Einheit"), QStringLiteral("Ang"), QStringLiteral("Luft"),
                           QStringLiteral("Vert"), QStringLiteral("Rwt"), QStringLiteral("Geschw."),
                           QStringLiteral("Kst"), QStringLiteral("Beschreibung")});
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->setEnabled(own_);
    FillTypeList(list, tab);
    // The columns take their given widths, or more where a name or a heading would be cut off.
    int total = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int given = kColumnWidths[static_cast<std::size_t>(c)];
        if (c != kDescription)
            list->resizeColumnToContents(c);
        // Example: a value column given 30 whose heading needs 42 becomes 42. The description
        // column is never measured and stays at 400.
        list->setColumnWidth(c, c == kDescription ? given : std::max(given, list->columnWidth(c)));
        total += list->columnWidth(c);
    }
    // The sum of the columns, plus both frame edges, plus room for a vertical scroll bar.
    list->setMinimumWidth(total + list->frameWidth() * 2 + list->verticalScrollBar()->sizeHint().width());
    connect(list->header(), &QHeaderView::sectionClicked, this, [this, list](int c) { SortBy(list, c); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, &BaseWindow::UpdateBuyButton);
    // Click sound only; selection changes are handled by the connection above.
    connect(list, &QTreeWidget::itemClicked, this, [this] { env_.ctx.Sound(kRowSound); });
    return list;
}

// Lists types from the tab's first type up to the lower of two bounds: the category limit and the
// player's technology for that category. If that bound lies below the first type, the list stays
// empty.
void BaseWindow::FillTypeList(QTreeWidget* list, const ClassTab& tab) {
    const CCorvane95Doc& doc = env_.Doc();
    const PlayerRecord& me = env_.ctx.Me();
    const int last =
        std::min(CategoryLimit(doc, tab.category), static_cast<int>(TechnologyOf(me, tab.category)));
    for (int type = tab.firstType; type <= last; ++type) {
        const UnitType& t = UnitTypeOf(type);
        auto* item = new TypeItem(list);
        item->setText(kName, RecordText(doc.UnitName(type)));
        item->setIcon(kName, QIcon(QPixmap::fromImage(SmallUnitPicture(type, env_.ctx.Player()))));
        item->setData(kName, kTypeRole, type);
        // In column order kAttack..kCost, read back below as values[c - kAttack].
        const std::array<int, 6> values{t.attack, t.airAttack, t.defence, t.range, t.speed, UnitCost(type)};
        for (int c = kAttack; c <= kCost; ++c) {
            const int v = values[static_cast<std::size_t>(c - kAttack)];
            item->setText(c, QString::number(v));
            item->setData(c, kValueRole, v);
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Descriptions are one vector for all classes, counted from kFirstArmy. A type past its
        // end gets no description and no tooltip.
        const std::size_t line = static_cast<std::size_t>(type - kFirstArmy);
        if (line < doc.unitDescriptions.size()) {
            item->setText(kDescription, RecordText(doc.unitDescriptions[line]));
            item->setToolTip(kDescription, item->text(kDescription));
        }
    }
}

// Sorts descending only when the indicator already shows ascending on this same column. Any other
// click sorts ascending, including a third click on the same column.
void BaseWindow::SortBy(QTreeWidget* list, int column) {
    // A second click on the same column turns the order round.
    Qt::SortOrder order = Qt::AscendingOrder;
    if (list->header()->isSortIndicatorShown() && list->sortColumn() == column &&
        list->header()->sortIndicatorOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(column, order);
    list->sortItems(column, order);
}

// Counts the current player's objects: cities by kind, and among the others those with a type of
// kTypeFlag or above as units. The budget shown is SpendableMoney.
void BaseWindow::RefreshFigures() {
    int cities = 0, units = 0;
    for (const auto& o : env_.Doc().objects) {
        if (o.owner != env_.ctx.Player())
            continue;
        if (o.Kind() == ObjectKind::City)
            ++cities;
        else if (o.type >= kTypeFlag)
            ++units;
    }
    budget_->setText(QStringLiteral("$%1").arg(SpendableMoney(env_.ctx)));
    cities_->setText(QString::number(cities));
    units_->setText(QString::number(units));
}

// On a class tab, any selected row enables buying; on the unit tree, a selected unit id other than
// 0 does. It is never enabled for a foreign or view-only window.
void BaseWindow::UpdateBuyButton() {
    const int tab = tabs_->currentIndex();
    bool chosen = false;
    if (tab >= 0 && tab < static_cast<int>(lists_.size()))
        chosen = !lists_[static_cast<std::size_t>(tab)]->selectedItems().isEmpty();
    else
        chosen = tree_->SelectedUnit() != 0;
    buy_->setEnabled(own_ && chosen);
}

// On a class tab it buys the selected types; on the unit tree it chooses the selected unit.
void BaseWindow::Buy() {
    if (!own_)
        return;
    const int tab = tabs_->currentIndex();
    if (tab >= 0 && tab < static_cast<int>(lists_.size()))
        BuySelectedTypes(lists_[static_cast<std::size_t>(tab)]);
    else
        ChooseUnit();
}

// Buys one unit per selected row and keeps the id of the last one bought. Rows that cannot be
// afforded are skipped, and one message covers all of them. With nothing bought it only refreshes
// the figures and stays open. Otherwise it refreshes the map views and lists. It then closes with
// the last unit's id when bCloseBaseOnBuy is on (1 when unset), or stays open and refills the unit
// tree.
void BaseWindow::BuySelectedTypes(QTreeWidget* list) {
    PlaySession& ctx = env_.ctx;
    std::uint16_t bought = 0;
    bool refused = false;
    // One unit of every selected row, in the order the rows are shown.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (!item->isSelected())
            continue;
        const int type = item->data(kName, kTypeRole).toInt();
        // Checked row by row, just before that row's purchase.
        if (!ctx.CanAfford(UnitCost(type))) {
            refused = true;
            continue;
        }
        // A null result leaves `bought` as it was, so that row adds nothing.
        if (const Unit* unit = BuyUnit(ctx, type, x_, y_))
            bought = unit->id;
    }
    if (refused)
        ShowNoMoney(this);
    // `bought` stays 0 when every selected row was refused or its purchase failed.
    if (!bought) {
        RefreshFigures();
        return;
    }
    env_.RefreshViews();
    env_.RebuildLists();
    if (ReadSettingInt("Settings", "bCloseBaseOnBuy", 1)) {
        result_ = bought;
        accept();
        return;
    }
    RefreshFigures();
    tree_->Fill(env_.Doc(), x_, y_);
}

void BaseWindow::ChooseUnit() {
    if (!own_)
        return;
    // The chosen id must name a unit of the current player with more than 10 moves. Otherwise
    // nothing happens and the window stays open.
    const Unit* unit = env_.ctx.FindUnit(tree_->SelectedUnit());
    if (!unit || unit->owner != env_.ctx.Player() || unit->moves <= 10)
        return;
    result_ = unit->id;
    accept();
}

// When BuyRadar refuses, nothing changes. Otherwise the button goes off, the budget is refreshed,
// the header is redrawn with the radar piece, and the map views are refreshed.
void BaseWindow::BuyTheRadar() {
    if (!own_ || !BuyRadar(env_.ctx))
        return;
    radar_->setEnabled(false);
    RefreshFigures();
    header_->Wipe(HeaderImage());
    env_.RefreshViews();
}

} // namespace

// An unknown place gives 0 without opening anything. A PicError while building or running the
// window shows a warning and also gives 0.
std::uint16_t RunBaseWindow(DialogEnv& env, std::uint16_t placeId, bool viewOnly) {
    const GameObject* place = env.ctx.Find(placeId);
    if (!place)
        return 0;
    try {
        BaseWindow window(env, *place, viewOnly);
        window.exec();
        return window.Result();
    } catch (const PicError& e) {
        ShowGameBox(env.parent, QMessageBox::Warning, QString::fromStdString(e.what()));
        return 0;
    }
}

} // namespace corvane
