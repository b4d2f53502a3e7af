// Starting cvtool, which scripts and tests run many times over: `cvtool --help` against /bin/true started
// the same way (target: at most 1.5 times as long).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Wall time from spawning the program (its output thrown away) until it has ended; negative on failure.
double RunSeconds(const std::string& program, const char* argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    std::string arg = argument ? argument : "";
    char* argv[] = {name.data(), argument ? arg.data() : nullptr, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

void BM_CvtoolHelpStartVsTrue(benchmark::State& state) {
    const std::string cvtool = std::string(CORVANE_GAME_DIR) + "/cvtool";
    if (!std::filesystem::exists(cvtool)) {
        state.SkipWithError("cvtool not built");
        return;
    }
    std::vector<double> cvtoolSeconds, trueSeconds;
    for (auto _ : state) {
        // Taken in turns, so that both see the same machine.
        const double a = RunSeconds(cvtool, "--help");
        const double b = RunSeconds("/bin/true", nullptr);
        if (a < 0 || b < 0) {
            state.SkipWithError("a program could not be run");
            return;
        }
        cvtoolSeconds.push_back(a);
        trueSeconds.push_back(b);
    }
    // Medians: a start now and then delayed by other work on the machine says nothing about either.
    const double cvtoolMedian = Median(cvtoolSeconds), trueMedian = Median(trueSeconds);
    state.counters["cvtool_ms"] = cvtoolMedian * 1e3;
    state.counters["true_ms"] = trueMedian * 1e3;
    state.counters["ratio"] = cvtoolMedian / trueMedian;
}
BENCHMARK(BM_CvtoolHelpStartVsTrue)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
