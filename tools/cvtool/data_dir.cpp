// Finding the data directory, and the files in it.
#include "data_dir.h"

#include <filesystem>

namespace cvtool {

std::string DataDirectory(Args& args) {
    if (auto dir = args.Option("data"))
        return *dir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / "UnitNames.txt", ec))
        return exe.parent_path().string();
    return ".";
}

std::string InGameDirectory(const std::string& name, const std::string& gameDirectory) {
    const std::filesystem::path file(name);
    if (file.has_parent_path())
        return name;
    std::error_code ec;
    const auto inGame = std::filesystem::path(gameDirectory) / file;
    return std::filesystem::is_regular_file(inGame, ec) ? inGame.string() : name;
}

} // namespace cvtool
