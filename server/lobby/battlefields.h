// The battlefields a server offers: the maps shipped beside the program and any an operator puts into
// the data directory's maps folder. Names are matched against this list only, so a request can never
// name a path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::server {

struct Battlefield {
    std::string name; // without ".Map"
    std::string path;
    int width = 0, height = 0;
    std::string description; // Windows-1252, as in the file
};

class BattlefieldCatalogue {
public:
    // Folders in order of precedence: a map in an earlier folder hides one of the same name later.
    explicit BattlefieldCatalogue(std::vector<std::string> folders) : folders_(std::move(folders)) {
        Rescan();
    }
    void Rescan();
    const std::vector<Battlefield>& All() const { return maps_; }
    const Battlefield* Find(std::string_view name) const; // case-insensitive
    std::vector<std::uint8_t> FileBytes(const Battlefield& map) const;

private:
    std::vector<std::string> folders_;
    std::vector<Battlefield> maps_;
};

} // namespace corvane::server
