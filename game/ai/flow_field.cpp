// Drawing a flow field: a breadth-first flood from the target over the ground walking units may enter.
#include "game/ai/flow_field.h"

#include "game/model/unit_types.h"
#include "game/rules/movement.h"

namespace corvane {

FlowField::FlowField(const CCorvane95Map& map, int x, int y) : width_(map.width) {
    steps_.assign(static_cast<std::size_t>(map.width) * map.height, kUnreached);
    std::vector<std::uint32_t> frontier{static_cast<std::uint32_t>(y * map.width + x)};
    steps_[frontier.front()] = 0;
    std::vector<std::uint32_t> next;
    for (std::uint16_t step = 1; !frontier.empty(); ++step) {
        next.clear();
        for (const std::uint32_t cell : frontier) {
            const int cx = static_cast<int>(cell % map.width), cy = static_cast<int>(cell / map.width);
            for (int d = 0; d < 8; ++d) {
                const auto s = map.StepCell(cx, cy, d);
                if (!s.ok)
                    continue;
                const std::uint32_t i = static_cast<std::uint32_t>(s.y * map.width + s.x);
                // The flood runs backwards: a unit on the neighbour steps onto this cell.
                if (steps_[i] != kUnreached || !CanEnterTerrain(map, kTypeSoldier, s.x, s.y, cx, cy))
                    continue;
                steps_[i] = step;
                next.push_back(i);
            }
        }
        frontier.swap(next);
    }
}

} // namespace corvane
