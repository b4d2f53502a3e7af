// A scratch home for the platform tests: HOME and the XDG directories point into a temporary folder for
// the test's lifetime, so nothing touches the real ones.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace corvane::test {

class ScratchHome {
public:
    ScratchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-home-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        for (const char* sub : {"home", "config", "data", "runtime"})
            std::filesystem::create_directories(root_ / sub);
        Set("HOME", root_ / "home");
        Set("XDG_CONFIG_HOME", root_ / "config");
        Set("XDG_DATA_HOME", root_ / "data");
        Set("XDG_RUNTIME_DIR", root_ / "runtime");
    }
    ~ScratchHome() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& Root() const { return root_; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    static void Set(const char* name, const std::filesystem::path& value) {
        ::setenv(name, value.c_str(), 1);
    }
    std::filesystem::path root_;
};

} // namespace corvane::test
