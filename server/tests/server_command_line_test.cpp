// corvanet-server's command line: what each kind of invocation prints and the exit code it gives.
#include "run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvane::server::RunCommand;

// Runs the server binary with the given arguments; output holds stdout and stderr together.
corvane::server::CommandRun Server(const std::string& arguments) {
    return RunCommand(std::string(SERVER) + " " + arguments);
}

// One invocation: its arguments, the exit code expected, and text its output must contain
// somewhere.
struct Case {
    const char* arguments;
    int code;
    const char* says;
};

class ServerCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ServerCommandLine, AnswersWithItsExitCode) {
    const Case& c = GetParam();
    const auto run = Server(c.arguments);
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
}

// Exit codes: 0 for help and version, 2 for a bad option, value, configuration file or admin
// command, 1 when the options are accepted but the run fails with a "corvanet-server: " message. A
// missing host is refused with the port message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCommandLine,
    ::testing::Values(Case{"--help", 0, "HOST:PORT to accept clients on (default 127.0.0.1:22220"},
                      Case{"--help", 0, "backup FILE"}, Case{"--version", 0, "corvanet-server 1."},
                      Case{"--frobnicate 1", 2, "unknown option '--frobnicate'"},
                      Case{"--listen", 2, "--listen needs a value"},
                      Case{"--listen 127.0.0.1:70000", 2, "port from 1 to 65535"},
                      Case{"--listen :22220", 2, "port from 1 to 65535"},
                      Case{"--max-line 10", 2, "max-line needs a number from 256"},
                      Case{"--durability sometimes", 2, "durability needs normal or full"},
                      Case{"--config /nonexistent/corvanet.conf", 2, "cannot read the configuration file"},
                      Case{"admin --data /tmp/corvanet-cli-test frobnicate", 2,
                           "unknown command 'frobnicate'"},
                      Case{"--data /proc/corvanet --listen 127.0.0.1:0", 1, "corvanet-server: "}));

} // namespace
