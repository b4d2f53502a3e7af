// What the map view draws over the battlefield for the player's planning: the cells the selected unit
// can reach this turn, and the way of every unit under a standing goto order.
#include "corvane95_view.h"

#include "game/model/unit_types.h"
#include "game/rules/path_finding.h"
#include "rules_actions.h"

#include <QPainter>

#include <algorithm>

namespace corvane {
namespace {

// Longest reach looked at around a unit; no unit has more moves than this in one turn.
constexpr int kReachRadius = 40;

} // namespace

void CCorvane95View::ShareRoutes(const RouteTargets* routes) {
    routes_ = routes;
    overlays_ = {};
    update();
}

void CCorvane95View::RefreshOverlays() {
    const int me = CurrentPlayer();
    const GameObject* sel = play_->selected ? doc_.objects.FindById(play_->selected) : nullptr;
    const Unit* unit = sel && sel->Kind() == ObjectKind::Unit && sel->owner == me && sel->type != kTypeBase
                           ? static_cast<const Unit*>(sel)
                           : nullptr;
    const std::array<int, 5> key{unit ? unit->id : 0, unit ? unit->x : 0, unit ? unit->y : 0,
                                 unit ? unit->moves : 0, me};
    if (overlays_.valid && overlays_.key == key && overlays_.change == changes_)
        return;
    overlays_ = {};
    overlays_.valid = true;
    overlays_.key = key;
    overlays_.change = changes_;
    SteadyTicks ticks;
    // Reach: the cells whose cheapest route costs no more than the moves left.
    // The searches share the game's kept occupancy grid and search buffers, as "Geh zu" does.
    if (unit && unit->moves > 10 && !play_->attackSource && TravelsByRoute(unit->type)) {
        const int budget = std::min(unit->moves - 10, kReachRadius);
        for (int dy = -budget; dy <= budget; ++dy)
            for (int dx = -budget; dx <= budget; ++dx) {
                int x = unit->x + dx, y = unit->y + dy;
                if (geo_.map.wrapX)
                    x = (x + doc_.width) % doc_.width;
                if (geo_.map.wrapY)
                    y = (y + doc_.height) % doc_.height;
                if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= doc_.width || y >= doc_.height)
                    continue;
                const auto path = FindPath(doc_, me, *unit, x, y, ticks);
                if (path && path->cost <= unit->moves - 10)
                    overlays_.reach.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
            }
    }
    // Standing orders: the way each of the player's units still has to go.
    if (routes_)
        for (const auto& [id, target] : *routes_) {
            const Unit* walker = static_cast<const Unit*>(doc_.objects.FindById(id));
            if (!walker || walker->Kind() != ObjectKind::Unit || walker->owner != me)
                continue;
            if (const auto path = FindPath(doc_, me, *walker, target.x, target.y, ticks))
                overlays_.routes.push_back(path->cells);
        }
}

void CCorvane95View::PaintOverlays(QPainter& p) {
    if (curtain_ || !doc_.HasGrid() || geo_.mapX <= 0 || geo_.mapY <= 0 || doc_.localPlayer >= kPlayerSlots)
        return;
    RefreshOverlays();
    if (overlays_.reach.empty() && overlays_.routes.empty())
        return;
    auto cellRect = [&](int x, int y) -> std::optional<QRectF> {
        const auto cell = geo_.WindowCellOf(x, y);
        if (!cell)
            return std::nullopt;
        const double w = static_cast<double>(width()) / geo_.mapX,
                     h = static_cast<double>(height()) / geo_.mapY;
        return QRectF(cell->x * w, cell->y * h, w, h);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Reach: a light veil with a fine edge, so the ground below stays readable.
    for (const Cell& c : overlays_.reach)
        if (const auto r = cellRect(c.x, c.y)) {
            p.fillRect(r->adjusted(1, 1, -1, -1), QColor(255, 255, 255, 46));
            p.setPen(QPen(QColor(255, 255, 255, 90), 1));
            p.drawRect(r->adjusted(1.5, 1.5, -1.5, -1.5));
        }
    // Orders: a trail of dots to a ring on the target.
    for (const std::vector<Cell>& route : overlays_.routes)
        for (std::size_t i = 0; i < route.size(); ++i)
            if (const auto r = cellRect(route[i].x, route[i].y)) {
                const bool last = i + 1 == route.size();
                const double size = std::max(3.0, r->width() / (last ? 2.2 : 5.0));
                const QRectF dot(r->center() - QPointF(size / 2, size / 2), QSizeF(size, size));
                p.setPen(QPen(QColor(20, 20, 20, 200), last ? 2.5 : 1.5));
                p.setBrush(last ? Qt::NoBrush : QBrush(QColor(255, 214, 64)));
                p.drawEllipse(dot);
                if (last) {
                    p.setPen(QPen(QColor(255, 214, 64), 1.5));
                    p.drawEllipse(dot);
                }
            }
    p.restore();
}

} // namespace corvane
