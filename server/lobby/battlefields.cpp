/*
 * Lists the .Map files of the configured folders as battlefields, with each map's size and
 * description read by loading it, and finds them by name without regard to case.
 */
#include "server/lobby/battlefields.h"

#include "game/formats/map_file.h"
#include "game/model/corvane95_map.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace corvane::server {

namespace fs = std::filesystem;

void BattlefieldCatalogue::Rescan() {
    maps_.clear();
    for (const std::string& folder : folders_) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const fs::path& p = entry.path();
            // Only the exact, case-sensitive ".Map" extension counts. A folder that cannot be read
            // sets ec and yields no entries.
            if (!entry.is_regular_file(ec) || p.extension() != ".Map")
                continue;
            const std::string name = p.stem().string();
            // Find sees the maps added so far, so when a name appears in two folders, in any case,
            // the earlier folder's file is kept.
            if (Find(name))
                continue;
            try {
                CCorvane95Map map;
                LoadMapFile(map, p.string());
                maps_.push_back({name, p.string(), map.width, map.height, map.Description()});
            } catch (const std::exception&) {
                // A damaged map is not offered; the operator sees it when he opens it himself.
            }
        }
    }
    std::sort(maps_.begin(), maps_.end(),
              [](const auto& a, const auto& b) { return strcasecmp(a.name.c_str(), b.name.c_str()) < 0; });
}

// A name matches only at equal length, then letter by letter ignoring case. The pointer stays
// valid until the next Rescan.
const Battlefield* BattlefieldCatalogue::Find(std::string_view name) const {
    for (const auto& m : maps_)
        if (m.name.size() == name.size() && strncasecmp(m.name.data(), name.data(), name.size()) == 0)
            return &m;
    return nullptr;
}

std::vector<std::uint8_t> BattlefieldCatalogue::FileBytes(const Battlefield& map) const {
    std::ifstream in(map.path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace corvane::server
