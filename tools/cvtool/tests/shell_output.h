// Runs a shell command line (cvtool with its redirections) and gives back what it wrote to standard
// output and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace cvtool::test {

inline std::string ShellOutput(const std::string& command, int& code) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) {
        code = -1;
        return out;
    }
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    code = WEXITSTATUS(pclose(pipe));
    return out;
}

} // namespace cvtool::test
