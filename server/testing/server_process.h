// Starts the real corvanet-server for a test or a benchmark: a fresh data directory, an ephemeral
// loopback port read back from its log, and a clean stop (or a kill -9) at the end.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvane::server {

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

} // namespace corvane::server
