// A small INI file of string values that Qt's settings classes read and write as well: groups in
// brackets, key=value lines, values quoted when they hold characters INI gives a meaning to.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace corvane::platform {

class IniFile {
public:
    // Groups and values of the file; false when it cannot be read (a missing file reads as empty).
    bool Load(const std::filesystem::path& path);
    // Writes beside the file and renames over it. Throws PlatformError.
    void Save(const std::filesystem::path& path) const;

    bool HasGroup(const std::string& group) const { return groups_.count(group) != 0; }
    std::optional<std::string> Value(const std::string& group, const std::string& key) const;
    void SetValue(const std::string& group, const std::string& key, const std::string& value);

private:
    std::map<std::string, std::map<std::string, std::string>> groups_;
};

} // namespace corvane::platform
