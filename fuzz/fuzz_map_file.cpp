// Fuzz target: any bytes as a map file. Loading must end in a clean error or a map that stores back
// to bytes which load to the same map again.
#include "base/errors.h"
#include "game/formats/map_file.h"
#include "game/model/corvane95_map.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvane::CCorvane95Map map;
    try {
        ReadMapFileBytes(map, std::span(data, size));
    } catch (const corvane::FormatError&) {
        return 0;
    }
    const auto stored = MapFileBytes(map);
    corvane::CCorvane95Map again;
    ReadMapFileBytes(again, stored);
    if (MapFileBytes(again) != stored)
        std::abort();
    (void)corvane::ReadMapPreview(std::span(data, size));
    return 0;
}
