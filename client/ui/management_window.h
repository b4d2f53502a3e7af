// The management window "Management Lab": the player's cities, mines or units as a sortable list with
// filters and a summary line; choosing a row shows it on the map.
#pragma once

#include "management_list.h"

#include "game/model/game_change.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class CCorvane95View;
class GameWindows;
class PlaySession;

class ManagementWindow : public QDialog {
    Q_OBJECT
public:
    ManagementWindow(CCorvane95Doc& doc, CCorvane95View& view, QWidget* parent = nullptr);
    ~ManagementWindow() override;

    void Rebuild();
    // The rows follow what the game changed: an object that entered, changed or left, the money, the turn.
    void Follow(const GameChange& change);
    // One object entered or changed: its row shows it anew, comes when the object now belongs in the list,
    // or goes when it left the game, the player or the filters.
    void RefreshRow(std::uint16_t id);
    // The object left the game: its row goes, and with it the choice of it.
    void RemoveRow(std::uint16_t id);
    // A turn starts here: called before the turn's economy, so that the city list's food tells what
    // the economy did to it. Every city is remembered, as the next player is not known yet.
    void TurnStarting();
    // The rules that the city and mine windows and the tax button work through (none: rows only show),
    // and the windows those windows repaint.
    void SetRules(PlaySession* ctx, GameWindows* windows = nullptr) {
        ctx_ = ctx;
        windows_ = windows;
    }
    // While the computer changes hands the list shows nothing; lifting the curtain lists the new
    // player's objects.
    void SetCurtain(bool down);
    ManageKind Kind() const { return kind_; }
    std::uint16_t Chosen() const { return chosen_; }
    QTreeWidget* List() const { return list_; }
    CityFilters Filters() const;

signals:
    void ChosenChanged(int x, int y);

protected:
    void changeEvent(QEvent* event) override;

private:
    void SwitchTo(ManageKind kind);
    void StoreWidths();
    void Fill(const std::vector<ManageRow>& rows);
    // The width that shows a column's heading and its longest entry whole.
    int NeededWidth(int column) const;
    void Choose(QTreeWidgetItem* item);
    void Activate(QTreeWidgetItem* item);
    void SortBy(int column);
    void ChangeTaxes();
    int Player() const;
    void RefreshSummary();

    CCorvane95Doc& doc_;
    CCorvane95View& view_;
    PlaySession* ctx_ = nullptr;
    GameWindows* windows_ = nullptr;
    ManageKind kind_ = ManageKind::Cities;
    std::vector<ManageRow> rows_; // in shown order, so a sort keeps single refreshes and removals
    FoodMemory food_;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    std::uint16_t chosen_ = 0;
    QRadioButton* radios_[3]{};
    QCheckBox* university_;
    QCheckBox* factory_;
    QCheckBox* fort_;
    QCheckBox* bank_;
    QCheckBox* farm_;
    QPushButton* find_;
    QPushButton* tax_;
    QLabel* summary_;
    QTreeWidget* list_;
};

} // namespace corvane
