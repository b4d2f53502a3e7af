// Starts the real corvanet-server for a test or a benchmark: a fresh data directory, an ephemeral
// loopback port read back from its log, and a clean stop (or a kill -9) at the end. Header-only, so the
// tests of every layer that talks to a server can start one without linking the server.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

class ServerProcess {
public:
    // dataDir is created fresh unless keepData; extra arguments go to the server as they are.
    ServerProcess(const std::string& binary, const std::string& dataDir, const std::string& gameDir,
                  std::vector<std::string> extra = {}, bool keepData = false);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    std::string Log() const; // what it wrote to stderr so far
    void Kill9();            // the hard way: nothing gets to clean up
    int Stop();              // SIGTERM and the exit code

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string logPath_;
};

inline ServerProcess::ServerProcess(const std::string& binary, const std::string& dataDir,
                                    const std::string& gameDir, std::vector<std::string> extra,
                                    bool keepData) {
    if (!keepData)
        std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    logPath_ = dataDir + "/server.log." +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<std::string> args = {binary,  "--listen",   "127.0.0.1:0", "--data",
                                     dataDir, "--game-dir", gameDir};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string log = Log();
        const auto at = log.find("listening address=127.0.0.1:");
        if (at != std::string::npos) {
            port_ = static_cast<std::uint16_t>(std::stoi(log.substr(at + 28)));
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("corvanet-server ended at start: " + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill9();
    throw std::runtime_error("corvanet-server did not start listening: " + Log());
}

inline ServerProcess::~ServerProcess() {
    if (pid_ > 0)
        Stop();
}

inline std::string ServerProcess::Log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void ServerProcess::Kill9() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

inline int ServerProcess::Stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace corvane::test
