// The map document: grid access, neighbour stepping, farms and clearing.
#include "game/model/corvane95_map.h"

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
    // strnlen is bounded by N, so a field with no NUL yields all N bytes.
    return std::string(field.data(), strnlen(field.data(), N));
}

template <std::size_t N>
void SetField(std::array<char, N>& field, std::string_view text) {
    // Zero-filling first clears what a longer earlier text left behind, and a 200-byte description
    // keeps only its first 127 bytes.
    field.fill(0);
    std::copy_n(text.data(), std::min(text.size(), N - 1), field.data()); // always leave the NUL
}

} // namespace

CCorvane95Map::CCorvane95Map() = default;

std::size_t CCorvane95Map::Index(int x, int y) const {
    int w = width, h = height;
    // Both coordinates wrap whatever the wrap flags say, and the second modulo turns C++'s
    // negative remainder positive: x = -1 with width 48 gives (-1 + 48) % 48 = 47. Width and
    // height must be nonzero.
    int cx = ((x % w) + w) % w;
    int cy = ((y % h) + h) % h;
    return static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cx);
}

std::string CCorvane95Map::Description() const {
    return FieldText(description);
}
std::string CCorvane95Map::Hints() const {
    return FieldText(hints);
}
std::string CCorvane95Map::MapPath() const {
    return FieldText(mapPath);
}
void CCorvane95Map::SetDescription(std::string_view text) {
    SetField(description, text);
}
void CCorvane95Map::SetHints(std::string_view text) {
    SetField(hints, text);
}
void CCorvane95Map::SetMapPath(std::string_view path) {
    SetField(mapPath, path);
}

std::uint16_t CCorvane95Map::ComputeHintsLength() const {
    std::size_t n = strnlen(hints.data(), hints.size());
    // "Tip" gives 4, while empty gives 0 rather than 1.
    return n == 0 ? 0 : static_cast<std::uint16_t>(n + 1);
}

void CCorvane95Map::SetTile(int x, int y, TileCode tile) {
    tiles[Index(x, y)] = tile;
}

StepResult CCorvane95Map::StepCell(int x, int y, int direction) const {
    // direction & 7 folds any integer onto the eight entries of the step tables.
    int nx = x + kDirectionDx[static_cast<std::size_t>(direction & 7)];
    int ny = y + kDirectionDy[static_cast<std::size_t>(direction & 7)];
    bool ok = true;
    // A step off an edge always lands on the opposite edge but is ok only if that axis wraps: from
    // x = 0 going west on width 48, nx is 47 and ok follows wrapEastWest.
    if (nx < 0) {
        nx = width - 1;
        ok = ok && wrapEastWest;
    } else if (nx >= width) {
        nx = 0;
        ok = ok && wrapEastWest;
    }
    if (ny < 0) {
        ny = height - 1;
        ok = ok && wrapNorthSouth;
    } else if (ny >= height) {
        ny = 0;
        ok = ok && wrapNorthSouth;
    }
    return {ok, static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny)};
}

int CCorvane95Map::CountAdjacentFarms(int x, int y) const {
    int count = 0;
    for (int d = 0; d < 8; ++d) {
        auto s = StepCell(x, y, d);
        // Neighbours across a non-wrapping edge are not counted, so the result ranges from 0 to 8.
        if (s.ok && TerrainClassAt(s.x, s.y) == TerrainClass::Farm)
            ++count;
    }
    return count;
}

// Makes two passes in direction order, first for a neighbour of class Grass, Forest, Desert or
// Snow, then for a Road or Path neighbour; only when both find nothing does it return false,
// leaving x and y unchanged.
bool CCorvane95Map::PlaceFarmNear(std::uint8_t& x, std::uint8_t& y) {
    for (int d = 0; d < 8; ++d) {
        auto s = StepCell(x, y, d);
        if (!s.ok)
            continue;
        auto c = TerrainClassAt(s.x, s.y);
        if (c == TerrainClass::Grass || c == TerrainClass::Forest || c == TerrainClass::Desert ||
            c == TerrainClass::Snow) {
            // The farm tile is the neighbour's terrain class value plus 124, and on success x and
            // y move to the new farm.
            SetTile(s.x, s.y, static_cast<TileCode>(static_cast<int>(c) + 124));
            x = s.x;
            y = s.y;
            return true;
        }
    }
    for (int d = 0; d < 8; ++d) {
        auto s = StepCell(x, y, d);
        if (!s.ok)
            continue;
        auto c = TerrainClassAt(s.x, s.y);
        if (c == TerrainClass::Road || c == TerrainClass::Path) {
            // For road and path the class itself is not used; the ground kind under the cell gives
            // the value, again plus 124.
            SetTile(s.x, s.y, static_cast<TileCode>(static_cast<int>(GroundKindOf(s.x, s.y)) + 124));
            x = s.x;
            y = s.y;
            return true;
        }
    }
    return false;
}

int CCorvane95Map::ClearRoadOrFarm(int x, int y) {
    const int t = TileAt(x, y);
    int ground = -1;
    int result = 1;
    // Tiles in the ranges and the single cases below return 1, the inner default sets 2 before
    // testing four more codes, and any other tile returns 0 with the cell untouched.
    if (t >= 30 && t <= 40)
        ground = 0;
    else if (t >= 94 && t <= 104)
        ground = 4;
    else if (t >= 133 && t <= 143)
        ground = 77;
    else if (t >= 144 && t <= 154)
        ground = 63;
    else {
        switch (t) {
        case 41:
            ground = 59;
            break;
        case 42:
        case 44:
        case 46:
            ground = 60;
            break;
        case 43:
            ground = 58;
            break;
        case 45:
            ground = 52;
            break;
        case 47:
            ground = 53;
            break;
        case 105:
            ground = 15;
            break;
        case 106:
            ground = 14;
            break;
        case 107:
            ground = 3;
            break;
        case 108:
            ground = 2;
            break;
        case 174:
            ground = 81;
            break;
        case 175:
            ground = 80;
            break;
        case 176:
            ground = 79;
            break;
        case 177:
            ground = 78;
            break;
        case 180:
            ground = 68;
            break;
        case 181:
            ground = 65;
            break;
        case 182:
            ground = 69;
            break;
        case 183:
            ground = 64;
            break;
        default:
            result = 2;
            switch (t) {
            case 125:
                ground = 0;
                break;
            case 126:
                ground = 4;
                break;
            case 130:
                ground = 63;
                break;
            case 131:
                ground = 77;
                break;
            default:
                return 0;
            }
        }
    }
    SetTile(x, y, static_cast<TileCode>(ground));
    return result;
}

void CCorvane95Map::CreateMap(const NewMapSettings& settings, RandomSource& random) {
    // Each side is clamped to 48..252 and then rounded down to a multiple of 4: 103 gives 100, 30
    // gives 48 and 255 gives 252.
    auto side = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 48, 252) / 4 * 4); };
    const std::uint8_t w = side(settings.width), h = side(settings.height);
    std::vector<TileCode> grid(std::size_t(w) * h);
    // All draws happen before any member changes, one Below(40) per cell in row-major order.
    for (auto& t : grid)
        t = kGrassTiles[static_cast<std::size_t>(random.Below(40))];
    width = w;
    height = h;
    wrapEastWest = settings.wrapEastWest ? 1 : 0;
    wrapNorthSouth = settings.wrapNorthSouth ? 1 : 0;
    maxPlayers = settings.maxPlayers;
    mapFlags = 0;
    SetDescription(settings.description);
    SetHints(settings.hints);
    // hintsLength is 0 whatever the hints text, and mapPath keeps its old value.
    hintsLength = 0;
    tiles = std::move(grid);
}

} // namespace corvane
