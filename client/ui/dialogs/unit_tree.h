// The tree of units on one cell (a base or a city): each unit that stands there at the top, the units
// it carries beneath it; and the small unit-type icons of the dialogs' lists.
#pragma once

#include "dialog_support.h"

#include <QIcon>
#include <QTreeWidget>

namespace corvane {

// A unit type's picture at the 16-pixel zoom in its owner's colour, on the button face: the icon size
// of the dialogs' lists, drawn pixel for pixel so it stays crisp.
QImage SmallUnitPicture(int unitType, int owner);

class UnitTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit UnitTree(QWidget* parent = nullptr);

    // Fills the tree with the units (not flags) on the cell; units without moves left are greyed.
    void Fill(const CCorvane95Doc& doc, int x, int y);
    // The unit of the current item, or 0.
    std::uint16_t SelectedUnit() const;
    // The unit of an item, or 0.
    static std::uint16_t UnitOf(const QTreeWidgetItem* item);
};

} // namespace corvane
