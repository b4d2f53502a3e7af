// The shipped name files: unit names, unit descriptions and city names (Windows-1252 text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int kUnitNameLines = 60;
inline constexpr int kUnitDescriptionLines = 49; // types 11 to 59

// Line i names type i; a missing line (or file) becomes "Unit".
std::vector<std::string> LoadUnitNames(const std::string& path);
// Line k describes type 11 + k; a missing line becomes "Description".
std::vector<std::string> LoadUnitDescriptions(const std::string& path);

// The lines of a text file without their line endings; nothing when the file cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path, bool* opened = nullptr);

class CityNameList {
public:
    // Lines shorter than 2 characters are skipped. Throws MissingDataFileError when the file is missing
    // or names no city.
    void Load(const std::string& path);
    void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
    bool Empty() const { return names_.empty(); }
    std::size_t Size() const { return names_.size(); }
    // Advances the counter and returns the name it now selects.
    std::string Next(std::uint16_t& counter) const;

private:
    std::vector<std::string> names_;
};

} // namespace corvane
