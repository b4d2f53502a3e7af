// Where cvtool finds the game's data files: --data DIR, else beside the program, else the current directory.
#pragma once

#include "command_registry.h"

#include <string>

namespace cvtool {

std::string DataDirectory(Args& args);

// A file named without a directory (a map) is the game directory's when it is there, as in the client;
// otherwise the name stands as given, for the current directory.
std::string InGameDirectory(const std::string& name, const std::string& gameDirectory);

} // namespace cvtool
