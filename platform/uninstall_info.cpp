// The uninstall information file.
#include "uninstall_info.h"

#include "ini_file.h"
#include "xdg_paths.h"

namespace corvane::platform {
namespace {

constexpr const char* kGroup = "Corvane";

} // namespace

std::filesystem::path UninstallInfoPath() {
    return ConfigHome() / "Tessarine" / "Uninstall.conf";
}

bool UninstallInfoExists() {
    IniFile ini;
    // When loading fails the answer is false; otherwise the group alone decides, even when it has
    // no keys.
    return ini.Load(UninstallInfoPath()) && ini.HasGroup(kGroup);
}

std::optional<std::string> ReadUninstallPath() {
    IniFile ini;
    if (!ini.Load(UninstallInfoPath()))
        return std::nullopt;
    return ini.Value(kGroup, "UnInstallPath");
}

void WriteUninstallInfo(const std::string& directory) {
    // For "/opt/Corvane" this gives "/opt/Corvane/", and the uninstaller path becomes
    // "/opt/Corvane/UnInstall".
    const std::string withSeparator = directory.ends_with('/') ? directory : directory + "/";
    IniFile ini;
    // The result is ignored, so a missing file starts empty.
    ini.Load(UninstallInfoPath()); // keeps whatever else the file holds
    ini.SetValue(kGroup, "DisplayName", "Corvane 98");
    ini.SetValue(kGroup, "UninstallString", withSeparator + "UnInstall");
    ini.SetValue(kGroup, "UnInstallPath", withSeparator);
    // Save failures reach the caller; the tests expect a throw when the folder cannot be made.
    ini.Save(UninstallInfoPath());
}

} // namespace corvane::platform
