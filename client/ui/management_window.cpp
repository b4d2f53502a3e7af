// The management window's widgets, stored settings and row actions.
#include "management_window.h"

#include "app_settings.h"
#include "client_graphics.h"
#include "corvane95_view.h"
#include "ui_strings.h"

#include "dialogs/city_window.h"
#include "dialogs/mine_window.h"
#include "dialogs/tax_rate_dialog.h"
#include "game/play/city_commands.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
namespace {

constexpr const char* kSection = "Management Lab";

// Looks up a UI string by id and converts it to QString.
QString Text(int id) {
    return QString::fromStdString(UiText(id));
}

// Setting keys number columns from 1. For example, city column 0 is stored as "WidthColCities1".
std::string WidthKey(ManageKind kind, int column) {
    const char* base = kind == ManageKind::Cities  ? "WidthColCities"
                       : kind == ManageKind::Mines ? "WidthColMines"
                                                   : "WidthColUnits";
    return base + std::to_string(column + 1);
}

// Maps the stored filter value onto the tri-state box. Any value other than 0 or 1 becomes
// partially checked, which FromCheck turns back into 2 ("either").
Qt::CheckState ToCheck(int v) {
    return v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

int FromCheck(Qt::CheckState s) {
    return s == Qt::Unchecked ? 0 : s == Qt::Checked ? 1 : 2;
}

// An object's picture for the list: its 32-pixel sprite cut to 28 pixels, white behind it.
QIcon ObjectIcon(int sprite) {
    // Returns a null icon when the sprites are not cut yet or the number is outside the object
    // sprite range. Rows then show no picture.
    const ClientGraphics& g = Graphics();
    if (!g.sprites.IsCut(0) || sprite < 0 || sprite >= kObjectSpriteCount)
        return {};
    PicImage cell(32, 32, g.Colours());
    const std::uint8_t white = NearestIndex(g.Colours(), {255, 255, 255});
    cell.Clear(white);
    PutSpriteRecoloured(cell, g.sprites.ObjectSprite(0, sprite), 0, 0, g.sprites.Keys(),
                        g.sprites.PlayerColour(0));
    // Keeps columns 2 to 29 of the 32-pixel cell, matching the list's 28x32 icon size.
    return QIcon(QPixmap::fromImage(ToScreenImage(cell).copy(2, 0, 28, 32)));
}

} // namespace

ManagementWindow::ManagementWindow(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent)
    : QDialog(parent), doc_(doc), view_(view) {
    setWindowTitle(Text(ui::kMngCaption));
    setModal(false);
    auto* top = new QVBoxLayout(this);

    auto* controls = new QHBoxLayout;
    auto* manage = new QGroupBox(Text(ui::kMngGroupManage), this);
    auto* ml = new QVBoxLayout(manage);
    const int names[] = {ui::kMngCities, ui::kMngMines, ui::kMngUnits};
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(Text(names[i]), manage);
        ml->addWidget(radios_[i]);
        // The lambda switches only when the toggled radio differs from kind_. Because the
        // constructor sets kind_ before checking its radio, that check triggers no extra rebuild.
        connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && static_cast<int>(kind_) != i)
                SwitchTo(static_cast<ManageKind>(i));
        });
    }
    controls->addWidget(manage);

    auto* filter = new QGroupBox(Text(ui::kMngGroupFilter), this);
    auto* fl = new QGridLayout(filter);
    // Each filter box starts from its stored value, defaulting to 2 ("either"). A change rebuilds
    // the list only while cities are shown, since the filters apply to cities alone.
    auto makeBox = [&](int textId, const char* key, int row, int col) {
        auto* box = new QCheckBox(Text(textId), filter);
        box->setTristate(true);
        box->setCheckState(ToCheck(ReadSettingInt(kSection, key, 2)));
        fl->addWidget(box, row, col);
        connect(box, &QCheckBox::stateChanged, this, [this] {
            if (kind_ == ManageKind::Cities)
                Rebuild();
        });
        return box;
    };
    university_ = makeBox(ui::kMngUniversity, "University", 0, 0);
    factory_ = makeBox(ui::kMngFactory, "Factory", 1, 0);
    fort_ = makeBox(ui::kMngFort, "Fortify", 2, 0);
    bank_ = makeBox(ui::kMngBank, "Bank", 0, 1);
    farm_ = makeBox(ui::kMngFarm, "Farm", 1, 1);
    controls->addWidget(filter, 1);
    top->addLayout(controls);

    auto* buttons = new QHBoxLayout;
    find_ = new QPushButton(Text(ui::kMngFind), this);
    tax_ = new QPushButton(Text(ui::kMngTax), this);
    find_->setAutoDefault(false);
    tax_->setAutoDefault(false);
    buttons->addWidget(find_);
    buttons->addWidget(tax_);
    buttons->addStretch(1);
    top->addLayout(buttons);

    summary_ = new QLabel(this);
    top->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setIconSize(QSize(28, 32));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionsClickable(true);
    list_->header()->setStretchLastSection(false);
    top->addWidget(list_, 1);

    // "Find" acts like activating the current row; with no current row Activate does nothing.
    connect(find_, &QPushButton::clicked, this, [this] { Activate(list_->currentItem()); });
    connect(tax_, &QPushButton::clicked, this, &ManagementWindow::ChangeTaxes);
    // The tax button acts on the chosen rows, so it waits for a choice.
    tax_->setEnabled(false);
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { tax_->setEnabled(!list_->selectedItems().isEmpty()); });
    // Moving the current row selects that object and centres the map on it. Inserting or removing
    // rows blocks this signal so that no object is chosen that way.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Choose(item); });
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Activate(item); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &ManagementWindow::SortBy);

    // A stored place is used when one exists; otherwise the window gets its default size.
    if (!ReadWindowPlace(kSection, "Window", *this))
        resize(420, 440);
    // Moved back inside the desktop when any edge lies outside it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        // The std::max keeps the clamp range valid when the window is wider or taller than the
        // desktop; it is then pinned to the left or top edge.
        if (!desk.contains(frameGeometry()))
            move(std::clamp(x(), desk.left(), std::max(desk.left(), desk.right() - width())),
                 std::clamp(y(), desk.top(), std::max(desk.top(), desk.bottom() - height())));
    }
    // Remembers only the local player's food here. TurnStarting later remembers every city.
    food_.Remember(doc_, Player()); // the game is opened: its food so far is the turn's start
    // The stored kind is clamped to the three list kinds, so a bad setting falls back to a valid
    // list.
    kind_ = static_cast<ManageKind>(std::clamp(ReadSettingInt(kSection, "Manage", 0), 0, 2));
    radios_[static_cast<int>(kind_)]->setChecked(true);
    Rebuild();
}

ManagementWindow::~ManagementWindow() {
    // Stores place, filters, kind and current column widths when the window is destroyed. The
    // constructor reads the same keys from the same section.
    WriteWindowPlace(kSection, "Window", *this);
    const CityFilters f = Filters();
    WriteSettingInt(kSection, "University", f.university);
    WriteSettingInt(kSection, "Factory", f.factory);
    WriteSettingInt(kSection, "Fortify", f.fortify);
    WriteSettingInt(kSection, "Bank", f.bank);
    WriteSettingInt(kSection, "Farm", f.farm);
    WriteSettingInt(kSection, "Manage", static_cast<int>(kind_));
    StoreWidths();
}

CityFilters ManagementWindow::Filters() const {
    // The field order must match CityFilters: university, factory, fortify, bank, farm.
    return {FromCheck(university_->checkState()), FromCheck(factory_->checkState()),
            FromCheck(fort_->checkState()), FromCheck(bank_->checkState()), FromCheck(farm_->checkState())};
}

void ManagementWindow::StoreWidths() {
    // Skips storing when the shown columns do not belong to kind_, so one kind's widths are never
    // written under another kind's keys.
    if (list_->columnCount() != ColumnCount(kind_))
        return;
    for (int c = 0; c < list_->columnCount(); ++c)
        WriteSettingInt(kSection, WidthKey(kind_, c).c_str(), list_->columnWidth(c));
}

void ManagementWindow::SwitchTo(ManageKind kind) {
    // Widths are stored before kind_ changes, while the old kind's columns are still shown.
    StoreWidths();
    kind_ = kind;
    // A new kind starts unsorted, in document order.
    sortColumn_ = -1;
    Rebuild();
}

int ManagementWindow::Player() const {
    // A local player number outside the player slots falls back to player 0.
    return doc_.localPlayer < kPlayerSlots ? doc_.localPlayer : 0;
}

void ManagementWindow::TurnStarting() {
    // Called before the turn changes hands, when the next player is not yet known, so every city's
    // food is kept.
    food_.Remember(doc_, -1);
}

void ManagementWindow::SetCurtain(bool down) {
    // Rebuild empties the list while the curtain is down. repaint paints that at once instead of
    // waiting for the event loop.
    setEnabled(!down);
    Rebuild();
    if (down)
        repaint();
}

void ManagementWindow::Rebuild() {
    // While the map is curtained the list shows nothing. A choice that was active is dropped and
    // reported as (-1, -1).
    if (view_.Curtained()) {
        rows_.clear();
        list_->clear();
        summary_->clear();
        if (chosen_) {
            chosen_ = 0;
            emit ChosenChanged(-1, -1);
        }
        return;
    }
    // rows_ and the tree items are kept in the same order. RefreshRow and RemoveRow rely on that
    // to find an item by its index in rows_.
    ManageListing listing = BuildListing(doc_, Player(), kind_, Filters(), &food_);
    rows_ = std::move(listing.rows);
    summary_->setText(QString::fromStdString(listing.summary));
    list_->clear();
    const int columns = ColumnCount(kind_);
    list_->setColumnCount(columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << Text(ColumnHeaderId(kind_, c));
    list_->setHeaderLabels(headers);
    // The default widths were chosen for a small 8-point dialog font; with today's larger fonts they
    // would cut names and headings short, so they grow with the font (stored widths stay as stored).
    const double fontScale = std::max(1.0, list_->fontMetrics().averageCharWidth() / 5.5);
    for (int c = 0; c < columns; ++c) {
        const int fallback = static_cast<int>(DefaultColumnWidth(kind_, c) * fontScale);
        // A stored width takes precedence over the scaled default.
        list_->setColumnWidth(c, ReadSettingInt(kSection, WidthKey(kind_, c).c_str(), fallback));
    }
    tax_->setVisible(kind_ == ManageKind::Cities);
    Fill(rows_);
    // Whatever width a column had, it shows its heading and its longest entry whole.
    for (int c = 0; c < columns; ++c)
        list_->setColumnWidth(c, std::max(list_->columnWidth(c), NeededWidth(c)));
}

int ManagementWindow::NeededWidth(int column) const {
    const QFontMetrics metrics(list_->font());
    // Padding is the focus margin on both sides plus 12 pixels. Column 0 also reserves the icon, 4
    // pixels of gap and the indentation when roots are decorated.
    const int padding = 2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 12;
    const int iconWidth = list_->iconSize().isValid()
                              ? list_->iconSize().width()
                              : list_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list_);
    // Starts from the header's size hint, so the heading always fits.
    int width = list_->header()->sectionSizeHint(column);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        int w = metrics.horizontalAdvance(item->text(column)) + padding;
        if (column == 0)
            w += (item->icon(0).isNull() ? 0 : iconWidth + 4) +
                 (list_->rootIsDecorated() ? list_->indentation() : 0);
        width = std::max(width, w);
    }
    return width;
}

// Rebuilds every item from rows in order. The object id goes into column 0's user data, where
// selection, taxes and activation read it back.
void ManagementWindow::Fill(const std::vector<ManageRow>& rows) {
    list_->clear();
    for (const ManageRow& row : rows) {
        auto* item = new QTreeWidgetItem(list_);
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(row.cells[c]));
        item->setIcon(0, ObjectIcon(row.icon));
        item->setData(0, Qt::UserRole, row.id);
    }
}

// Single object changes update or remove one row. Money and turn changes rebuild everything, and
// relation changes leave the list alone.
void ManagementWindow::Follow(const GameChange& change) {
    switch (change.what) {
    case GameChange::What::Object:
        RefreshRow(change.objectId);
        break;
    case GameChange::What::ObjectGone:
        RemoveRow(change.objectId);
        break;
    case GameChange::What::Money:
    case GameChange::What::Turn:
        // A purchase may change a city's filters through the land around it (a farm), and a new turn
        // may belong to another player: the whole list is built again.
        if (isVisible())
            Rebuild();
        break;
    case GameChange::What::Relation:
        break;
    }
}

void ManagementWindow::RefreshRow(std::uint16_t id) {
    if (view_.Curtained())
        return;
    const GameObject* o = doc_.objects.FindById(id);
    // An object that is gone or no longer passes Listed, for example one that changed hands or now
    // fails a filter, loses its row.
    if (!o || !Listed(doc_, Player(), kind_, Filters(), *o)) {
        RemoveRow(id);
        return;
    }
    const auto kept =
        std::find_if(rows_.begin(), rows_.end(), [id](const ManageRow& r) { return r.id == id; });
    if (kept == rows_.end()) {
        // New in the list (founded, bought, taken): its row comes where the list's order puts it.
        ManageRow row = MakeRow(doc_, *o, &food_);
        const std::size_t place = NewRowPlace(doc_, rows_, row, kind_, sortColumn_, sortDescending_);
        auto* item = new QTreeWidgetItem;
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(row.cells[c]));
        item->setIcon(0, ObjectIcon(row.icon));
        item->setData(0, Qt::UserRole, row.id);
        // The row goes into rows_ at the same place as the item, which keeps the two in step.
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place), std::move(row));
        {
            // Putting the item in may move the list's current row; that is no choice of the player's.
            const QSignalBlocker quiet(list_);
            list_->insertTopLevelItem(static_cast<int>(place), item);
        }
        RefreshSummary();
        return;
    }
    *kept = MakeRow(doc_, *o, &food_);
    // Rows are shown in the order of rows_, so the item sits at the same index.
    if (QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(kept - rows_.begin()))) {
        for (std::size_t c = 0; c < kept->cells.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(kept->cells[c]));
        item->setIcon(0, ObjectIcon(kept->icon));
    }
    RefreshSummary();
}

void ManagementWindow::RemoveRow(std::uint16_t id) {
    const auto kept =
        std::find_if(rows_.begin(), rows_.end(), [id](const ManageRow& r) { return r.id == id; });
    if (kept == rows_.end())
        return;
    {
        // Taking the item out moves the list's current row; that is no choice of the player's.
        const QSignalBlocker quiet(list_);
        // The item's index equals the row's index in rows_, since both are kept in the same order.
        delete list_->takeTopLevelItem(static_cast<int>(kept - rows_.begin()));
    }
    rows_.erase(kept);
    // When the removed object was the chosen one, the choice is cleared so the (-1, -1) "nothing
    // chosen" signal goes out.
    if (chosen_ == id) {
        chosen_ = 0;
        emit ChosenChanged(-1, -1);
    }
    RefreshSummary();
}

void ManagementWindow::RefreshSummary() {
    // Recomputes the whole summary from the document, because one changed row can alter the count
    // and the totals.
    summary_->setText(QString::fromStdString(ListingSummary(doc_, Player(), kind_, Filters())));
}

void ManagementWindow::SortBy(int column) {
    // Clicking the sorted column again flips the direction; a new column starts ascending.
    if (column == sortColumn_) {
        sortDescending_ = !sortDescending_;
    } else {
        sortColumn_ = column;
        sortDescending_ = false;
    }
    SortRows(rows_, kind_, column, sortDescending_);
    Fill(rows_);
}

// "&Steuern ändern": one rate for every chosen city.
void ManagementWindow::ChangeTaxes() {
    // Needs a command context and an uncurtained map; without them the button does nothing.
    if (!ctx_ || view_.Curtained())
        return;
    std::vector<std::uint16_t> ids;
    for (QTreeWidgetItem* item : list_->selectedItems())
        ids.push_back(static_cast<std::uint16_t>(item->data(0, Qt::UserRole).toUInt()));
    if (ids.empty())
        return;
    const GameObject* first = doc_.objects.FindById(ids.front());
    // The dialog starts from the first chosen city's rate, or from the player's default tax when
    // that object is not a city.
    const int initial = first && first->Kind() == ObjectKind::City ? static_cast<const City*>(first)->taxRate
                                                                   : doc_.players[Player()].DefaultTax();
    const std::optional<int> rate = RunTaxRateDialog(this, initial);
    if (!rate)
        return;
    for (const std::uint16_t id : ids) {
        GameObject* o = doc_.objects.FindById(id);
        // Rows that are no longer this player's cities are skipped, since the ids may be stale by
        // the time the dialog closes.
        if (!o || o->owner != Player() || o->Kind() != ObjectKind::City)
            continue;
        auto* city = static_cast<City*>(o);
        // The city's name and fixed-tax flag are passed along unchanged, so only the rate changes.
        ChangeCity(*ctx_, *city, city->Name(), *rate, (city->cityFlags & kCityFixedTax) != 0);
        RefreshRow(id);
    }
    view_.RedrawAll();
}

void ManagementWindow::Choose(QTreeWidgetItem* item) {
    // An id of 0 means nothing is chosen. An item whose object has vanished also reports (-1, -1).
    chosen_ = item ? static_cast<std::uint16_t>(item->data(0, Qt::UserRole).toUInt()) : 0;
    const GameObject* o = chosen_ ? doc_.objects.FindById(chosen_) : nullptr;
    if (!o) {
        emit ChosenChanged(-1, -1);
        return;
    }
    view_.CentreOn(o->x, o->y);
    // Choosing from the list clears the map's own selection before the view is redrawn.
    view_.Play().selected = 0;
    view_.RedrawAll();
    emit ChosenChanged(o->x, o->y);
}

void ManagementWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Leaving the window lets the chosen object go, and the radar's cross with it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && chosen_) {
        chosen_ = 0;
        emit ChosenChanged(-1, -1);
    }
}

void ManagementWindow::Activate(QTreeWidgetItem* item) {
    if (!item)
        return;
    const auto id = static_cast<std::uint16_t>(item->data(0, Qt::UserRole).toUInt());
    const GameObject* o = doc_.objects.FindById(id);
    if (!o)
        return;
    view_.CentreOn(o->x, o->y);
    // Own cities and mines open their window when a command context exists. Their row is refreshed
    // afterwards, since the window may have changed the object.
    if (ctx_ && o->owner == Player() && (o->Kind() == ObjectKind::City || o->Kind() == ObjectKind::Mine)) {
        view_.RedrawAll();
        DialogEnv env{view_.window(), *ctx_, windows_};
        if (o->Kind() == ObjectKind::City)
            RunCityWindow(env, id, false);
        else
            RunMineWindow(env, id, 0);
        RefreshRow(id);
        view_.RedrawAll();
        return;
    }
    // Only a unit with moves left (stored moves above 10) becomes the map's selection, and focus
    // moves to the map window. Any other object is only centred.
    if (o->Kind() == ObjectKind::Unit && static_cast<const Unit*>(o)->moves > 10) {
        if (QWidget* w = view_.window())
            w->activateWindow();
        view_.Play().selected = id;
        view_.setFocus();
    }
    view_.RedrawAll();
}

} // namespace corvane
