// The 200 terrain tiles: what each tile code shows, and the painter that draws one at any cell size.
#pragma once

#include "art_math.h"

#include <vector>

namespace assetgen::art {

enum class Ground { Grass, Forest, Mountain, Ocean, Desert, Snow, Fog };

// Where the other ground lies in an edge tile, numbered as the edge tables number positions:
// 0 none, 1 all of it, 2 north, 3 north-east corner, 4 north and east, 5 east, 6 south-east corner,
// 7 south and east, 8 south, 9 south-west corner, 10 south and west, 11 west, 12 north-west corner,
// 13 north and west.
using EdgePosition = int;

enum RoadLink : int { kLinkN = 1, kLinkS = 2, kLinkW = 4, kLinkE = 8 };
enum class RoadStyle { None, Road, Path, Bridge };

enum class Feature {
    None,
    Flowers,
    Bush,
    Stones,
    LoneTree,
    DarkPatch,
    YellowFlowers,
    RocksAndBush,
    Tufts,
    Clover,
    Speckles,
    Farm,
    CitySite,
    Iron,
    Wood,
    Oil,
    Gold,
    Bones,
    Wreck,
    Island,
    Peak,
    RockyHills,
    Cactus,
    Dunes,
    SnowPines,
    Ice,
    Beach,
};

struct TileSpec {
    Ground base = Ground::Grass;
    Ground other = Ground::Grass;
    EdgePosition position = 0;
    int links = 0;
    RoadStyle road = RoadStyle::None;
    Feature feature = Feature::None;
    int variant = 0;
};

TileSpec SpecOfTile(int code);

// The tile drawn at `size` pixels square: size x size colours, top row first.
std::vector<Colour> PaintTile(int code, int size);

} // namespace assetgen::art
