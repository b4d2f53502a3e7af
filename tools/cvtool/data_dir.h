// Where cvtool finds the game's data files: --data DIR, else beside the program, else the current directory;
// and a saved game read with them for one of its seats.
#pragma once

#include "command_registry.h"

#include "game/model/corvane95_doc.h"

#include <string>

namespace cvtool {

std::string DataDirectory(Args& args);

// Reads a saved game and the name files of dataDir into doc; a usage error when the game has no such
// player.
void LoadGameForSeat(corvane::CCorvane95Doc& doc, const std::string& path, const std::string& dataDir,
                     int player);

} // namespace cvtool
