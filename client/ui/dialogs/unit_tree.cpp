// The unit tree of the base and city windows, and the small unit-type icons.
#include "unit_tree.h"

#include "../client_graphics.h"

#include "game/model/unit_types.h"

#include "pictures/sprite.h"

#include <QApplication>

#include <unordered_set>

namespace corvane {
namespace {

constexpr int kIdRole = Qt::UserRole;

QTreeWidgetItem* MakeItem(const CCorvane95Doc& doc, const Unit& unit) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, RecordText(doc.UnitName(unit.type)));
    item->setIcon(0, QIcon(QPixmap::fromImage(SmallUnitPicture(unit.type, unit.owner))));
    item->setData(0, kIdRole, unit.id);
    if (unit.moves <= 10)
        item->setForeground(0, QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
    return item;
}

// Adds the passengers of `unit` beneath its item; `seen` keeps a damaged list with a carrier loop from
// hanging us.
void AddPassengers(const CCorvane95Doc& doc, const Unit& unit, QTreeWidgetItem* item,
                   std::unordered_set<std::uint16_t>& seen) {
    for (Unit* p : PassengersOf(doc, unit.id)) {
        if (!seen.insert(p->id).second)
            continue;
        QTreeWidgetItem* child = MakeItem(doc, *p);
        item->addChild(child);
        AddPassengers(doc, *p, child, seen);
    }
}

} // namespace

QImage SmallUnitPicture(int unitType, int owner) {
    ClientGraphics& g = Graphics();
    g.EnsureLoaded();
    const int zoom = g.sprites.IsCut(1) ? 1 : 0; // level 1 draws 16-pixel cells
    const int size = zoom == 1 ? 16 : 32;
    PicImage cell(static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(size), g.Colours());
    const QColor face = ButtonFace();
    cell.Clear(NearestIndex(g.Colours(), Rgb{static_cast<std::uint8_t>(face.red()),
                                             static_cast<std::uint8_t>(face.green()),
                                             static_cast<std::uint8_t>(face.blue())}));
    PutSpriteRecoloured(cell, g.sprites.ObjectSprite(zoom, UnitTypeOf(unitType).picture), 0, 0,
                        g.sprites.Keys(), g.sprites.PlayerColour(owner % kPlayerColourCount));
    const QImage image = ToScreenImage(cell);
    return size == 16 ? image : image.scaled(16, 16);
}

UnitTree::UnitTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void UnitTree::Fill(const CCorvane95Doc& doc, int x, int y) {
    clear();
    std::unordered_set<std::uint16_t> seen;
    std::unordered_set<std::uint16_t> here;
    for (const auto& o : doc.objects)
        if (o.Kind() == ObjectKind::Unit && o.type > kTypeFlag && o.x == x && o.y == y)
            here.insert(o.id);
    // Units carried by a transport on this cell hang beneath it; the rest stand at the top. The list is
    // newest first, so walking it backwards shows the units in the order they came.
    std::vector<const Unit*> top;
    for (const auto& o : doc.objects) {
        if (!here.contains(o.id))
            continue;
        const auto& u = static_cast<const Unit&>(o);
        if (u.carrier == 0 || !here.contains(u.carrier))
            top.push_back(&u);
    }
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        const Unit& u = **it;
        if (!seen.insert(u.id).second)
            continue;
        QTreeWidgetItem* item = MakeItem(doc, u);
        addTopLevelItem(item);
        AddPassengers(doc, u, item, seen);
    }
    expandAll();
}

std::uint16_t UnitTree::SelectedUnit() const {
    const auto items = selectedItems();
    return items.isEmpty() ? 0 : UnitOf(items.front());
}

std::uint16_t UnitTree::UnitOf(const QTreeWidgetItem* item) {
    return item ? static_cast<std::uint16_t>(item->data(0, kIdRole).toUInt()) : 0;
}

} // namespace corvane
