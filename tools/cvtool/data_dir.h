// Where cvtool finds the game's data files: --data DIR, else beside the program, else the current directory.
#pragma once

#include "command_registry.h"

#include <string>

namespace cvtool {

std::string DataDirectory(Args& args);

} // namespace cvtool
