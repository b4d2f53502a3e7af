// The map's tool tip text.
#include "cell_info.h"

#include "battlefield_painter.h"
#include "ui_strings.h"

#include "base/text_encoding.h"
#include "game/model/tile_codes.h"
#include "game/model/unit_types.h"
#include "game/rules/path_finding.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

QString Text(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Objects of the current player always show. Another player's base is hidden while that player's
// status carries kStatusBaseHidden. Anything else follows the painter's rule, so the tip never
// names what the map leaves off.
bool Visible(const CCorvane95Doc& doc, int me, const GameObject& o) {
    if (o.owner == me)
        return true;
    if (o.type == kTypeBase && (doc.players[o.owner % kPlayerSlots].Status() & kStatusBaseHidden))
        return false;
    return BattlefieldPainter::SeesForeign(doc, me, o);
}

} // namespace

QString CellInfo(const CCorvane95Doc& doc, int currentPlayer, int x, int y, const Unit* selected) {
    // Without a grid, or off the map, the result is empty and no tip is shown.
    if (!doc.HasGrid() || x < 0 || y < 0 || x >= doc.width || y >= doc.height)
        return {};
    const TerrainClass ground = doc.TerrainClassAt(x, y);
    // The move cost is for the selected unit's type, or a soldier's when nothing is selected.
    const int mover = selected ? selected->type : kTypeSoldier;
    const int cost = RouteCost(mover, ground);
    QStringList lines;
    const QString groundName = QString::fromStdString(UiText(kTerrainClassNameId + static_cast<int>(ground)));
    // A cost of zero or less prints the impassable line instead of a cost.
    lines << (cost > 0 ? QString::fromStdString(
                             UiFormat(ui::kCellMoveCost, {groundName.toStdString(), std::to_string(cost)}))
                       : QString::fromStdString(UiFormat(ui::kCellImpassable, {groundName.toStdString()})));
    // The player's own objects first, then the others'.
    std::vector<const GameObject*> shown;
    // Every object in the document is scanned and kept only if it stands on this cell.
    for (const GameObject& o : doc.objects)
        if (o.x == x && o.y == y && Visible(doc, currentPlayer, o))
            shown.push_back(&o);
    // A stable partition keeps document order within the current player's group and within the
    // others'.
    std::stable_partition(shown.begin(), shown.end(),
                          [currentPlayer](const GameObject* o) { return o->owner == currentPlayer; });
    for (const GameObject* object : shown) {
        const GameObject& o = *object;
        const QString owner = Text(doc.players[o.owner % kPlayerSlots].Name());
        // A city is named by its own name; a unit is named by its type's name.
        const QString what = o.Kind() == ObjectKind::City ? Text(static_cast<const City&>(o).Name())
                                                          : Text(doc.UnitName(o.type));
        lines << QString::fromStdString(
            UiFormat(ui::kCellObject, {owner.toStdString(), what.toStdString(), std::to_string(o.strength)}));
    }
    return lines.join(u'\n');
}

} // namespace corvane
