// The uninstall information: where the game is installed, written by setup and the client at each start,
// read by setup (a previous installation), patch and the client.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvane::platform {

// $XDG_CONFIG_HOME/Tessarine/Uninstall.conf
std::filesystem::path UninstallInfoPath();

// Whether the information exists at all (the file holds the "Corvane" group).
bool UninstallInfoExists();

// "UnInstallPath", or nullopt when it is missing.
std::optional<std::string> ReadUninstallPath();

// Writes "DisplayName" = "Corvane 98", "UninstallString" = the directory, a separator unless it ends with
// one, and "UnInstall", and "UnInstallPath" = the directory ending with a separator. Throws PlatformError.
void WriteUninstallInfo(const std::string& directory);

} // namespace corvane::platform
