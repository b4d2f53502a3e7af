// A scratch home for the platform tests: HOME and the XDG directories point into a temporary folder for
// the test's lifetime, so nothing touches the real ones.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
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
        if (!oldPath_.empty())
            ::setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& Root() const { return root_; }

    // Puts a stand-in "xdg-open" first on PATH that appends each file it is asked to open to Opened().
    void UseRecordingOpener() {
        const auto bin = root_ / "bin";
        Write(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + (root_ / "opened.txt").string() + "\"\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    }
    std::string Opened() const { return Read(root_ / "opened.txt"); }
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
    std::string oldPath_;
};

struct ProgramRun {
    int code; // as the shell sees it: -1 reads as 255
    std::string err;
};

// Runs a command line in the directory with this process's environment; collects standard error.
inline ProgramRun RunProgram(const std::string& commandLine, const std::filesystem::path& workDirectory) {
    const auto errFile = workDirectory / ".stderr.txt";
    const std::string command =
        "cd '" + workDirectory.string() + "' && " + commandLine + " 2>'" + errFile.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1000, {}};
    std::ifstream in(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}

} // namespace corvane::test
