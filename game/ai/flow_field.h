// A flow field toward one cell: for every cell the number of steps a walking unit needs to reach it,
// around mountains and water. Drawn once a turn, it leads a whole army by looking at neighbours only,
// where a route search for every unit would cost too much.
#pragma once

#include "game/model/corvane95_map.h"

#include <cstdint>
#include <vector>

namespace corvane {

class FlowField {
public:
    static constexpr int kUnreached = 0xFFFF;

    FlowField() = default;
    // Steps from every cell to (x, y) for units that walk (the terrain only; units are no obstacle).
    FlowField(const CCorvane95Map& map, int x, int y);

    bool Empty() const { return steps_.empty(); }
    int At(int x, int y) const {
        return steps_.empty() ? kUnreached : steps_[static_cast<std::size_t>(y) * width_ + x];
    }

private:
    int width_ = 0;
    std::vector<std::uint16_t> steps_;
};

} // namespace corvane
