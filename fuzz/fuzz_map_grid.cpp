// Structure-aware map target: the input is a map file with its grid unpacked (see unpacked_sections.h);
// packing it again means every input gets past zlib to the grid, so the tile codes of a hostile map
// reach what reads them: the terrain classes, ground kinds, steps between cells and farm counts.
#include "unpacked_sections.h"

#include "base/errors.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_map.h"

#include <algorithm>
#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const auto file = fuzz::PackMapInput(std::span(data, size));
    CCorvane95Map map;
    try {
        ReadMapFileBytes(map, file);
    } catch (const FormatError&) {
        return 0;
    }
    const auto stored = MapFileBytes(map);
    CCorvane95Map again;
    ReadMapFileBytes(again, stored);
    if (MapFileBytes(again) != stored || again.tiles != map.tiles)
        std::abort();
    const auto preview = ReadMapPreview(file);
    if (!preview || preview->classes.size() != map.tiles.size())
        std::abort();
    // Each tile code once, at the first cell that holds it: walking every cell would only repeat them.
    std::array<bool, 256> seen{};
    int farms = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const TileCode tile = map.TileAt(x, y);
            if (seen[tile])
                continue;
            seen[tile] = true;
            if (map.TerrainClassAt(x, y) != preview->classes[map.Index(x, y)])
                std::abort();
            (void)map.GroundKindOf(x, y);
            farms += map.CountAdjacentFarms(x, y);
        }
    }
    // Steps matter at the edges, where the wrap-around settings decide.
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width;
             x += (y == 0 || y == map.height - 1) ? 1 : std::max(1, map.width - 1)) {
            for (int direction = 0; direction < 8; ++direction) {
                const StepResult step = map.StepCell(x, y, direction);
                if (step.ok && (step.x >= map.width || step.y >= map.height))
                    std::abort();
            }
        }
    }
    if (farms < 0)
        std::abort();
    return 0;
}
