// Finding the data directory.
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

} // namespace cvtool
