// Desktop entry files: the autostart entry that runs a program at logon, and the menu entries that make
// up the game's program group.
#pragma once

#include <filesystem>
#include <string>

namespace corvane::platform {

// A program path as one argument of a desktop entry's Exec line, quoted and escaped as the rules ask.
std::string ExecArgument(const std::string& path);

// Writes $XDG_CONFIG_HOME/autostart/NAME.desktop starting the program at logon. Throws PlatformError.
void WriteAutostartEntry(const std::string& name, const std::string& programPath);

// $XDG_DATA_HOME/applications/GROUP (lower case): the folder of the group's menu entries.
std::filesystem::path ProgramGroupDirectory(const std::string& group);

// Creates the group's folder. Throws PlatformError.
void CreateProgramGroup(const std::string& group);

// Adds a menu entry titled TITLE for the file: programs are started, other files opened with the
// desktop's default handler. Throws PlatformError.
void AddProgramGroupItem(const std::string& group, const std::string& filePath, const std::string& title);

} // namespace corvane::platform
