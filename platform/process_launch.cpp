// Detached program starts: fork twice so the program is never our child, and report a failed exec
// back through a pipe that closes on a successful one.
#include "process_launch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::platform {

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workDirectory) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which stays unchanged until execvp.
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int report[2];
    // With O_CLOEXEC a successful exec closes the write end in the started program, so the read
    // below sees end of file; a failure writes errno into it instead.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        errno = error;
        return false;
    }
    if (middle == 0) {
        ::setsid();
        // After setsid the middle child exits at once, so the caller only ever waits for it and
        // the grandchild runs on its own.
        if (::fork() != 0)
            ::_exit(0);
        int error = 0;
        if (!workDirectory.empty() && ::chdir(workDirectory.c_str()) != 0) {
            error = errno;
        } else {
            // Only standard input is replaced; output and errors go where the caller's go.
            const int null = ::open("/dev/null", O_RDONLY);
            if (null >= 0)
                ::dup2(null, 0);
            ::execvp(argv[0], argv.data());
            error = errno;
        }
        [[maybe_unused]] auto written = ::write(report[1], &error, sizeof(error));
        ::_exit(127);
    }
    ::close(report[1]);
    // The parent's write end is closed first because the read below would otherwise block until
    // the started program exits.
    int status = 0;
    ::waitpid(middle, &status, 0);
    int error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof(error))) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // A full int from the pipe means chdir or exec failed; nothing read means the exec succeeded.
    if (n == static_cast<ssize_t>(sizeof(error))) {
        errno = error;
        return false;
    }
    return true;
}

bool OpenWithDefaultHandler(const std::string& path, const std::string& workDirectory) {
    // Relative paths are taken against workDirectory; absolute ones, or an empty workDirectory,
    // use path as given.
    const std::filesystem::path full = workDirectory.empty() || path.starts_with('/')
                                           ? std::filesystem::path(path)
                                           : std::filesystem::path(workDirectory) / path;
    std::error_code ec;
    if (!std::filesystem::exists(full, ec)) {
        errno = ENOENT;
        return false;
    }
    if (std::filesystem::is_regular_file(full, ec) && ::access(full.c_str(), X_OK) == 0)
        return StartProgram(full.string(), {}, workDirectory);
    return StartProgram("xdg-open", {full.string()}, workDirectory);
}

} // namespace corvane::platform
