#include "server/testing/server_process.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::server {

namespace fs = std::filesystem;

ServerProcess::ServerProcess(const std::string& binary, const std::string& dataDir,
                             const std::string& gameDir, std::vector<std::string> extra, bool keepData) {
    if (!keepData)
        fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // A steady-clock suffix gives each start its own log file, so with keepData the poll below
    // cannot find an earlier run's listening line.
    logPath_ = dataDir + "/server.log." +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<std::string> args = {binary,  "--listen",   "127.0.0.1:0", "--data",
                                     dataDir, "--game-dir", gameDir};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    // The child exits with _exit(127) when execv fails, so it never returns into the test's code.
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
    // A constructor that throws gets no destructor call, so the child is killed here or it would
    // outlive the test.
    Kill9();
    throw std::runtime_error("corvanet-server did not start listening: " + Log());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0)
        Stop();
}

std::string ServerProcess::Log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ServerProcess::Kill9() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int ServerProcess::Stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A normal exit gives its code; death by a signal gives 128 plus the signal number, e.g. 143
    // for an unhandled SIGTERM.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace corvane::server
