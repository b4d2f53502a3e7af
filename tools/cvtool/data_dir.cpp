// Finding the data directory.
#include "data_dir.h"

#include "game/formats/game_stream.h"

#include <filesystem>

namespace cvtool {

// --data wins. Otherwise the directory of the running program, read through the /proc/self/exe
// link, is used, but only if UnitNames.txt lies there. The error_code overloads let a missing link
// fall through to "." instead of throwing.
std::string DataDirectory(Args& args) {
    if (auto dir = args.Option("data"))
        return *dir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / "UnitNames.txt", ec))
        return exe.parent_path().string();
    return ".";
}

void LoadGameForSeat(corvane::CCorvane95Doc& doc, const std::string& path, const std::string& dataDir,
                     int player) {
    // The game is loaded before the name files, and the seat is checked only after both, against
    // the loaded playerCount.
    corvane::LoadGameFile(doc, path);
    doc.LoadNameFiles(dataDir);
    if (player >= doc.playerCount)
        throw UsageError("player " + std::to_string(player) + " is not in this game (" +
                         std::to_string(doc.playerCount) + " players)");
}

} // namespace cvtool
