// Writing an unpacked entry: a temporary file beside the target, then an atomic rename.
#include "entry_output.h"

#include "archive_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::archive {
namespace {

bool LooksLikeProgram(std::span<const std::uint8_t> bytes) {
    auto startsWith = [&](std::string_view magic) {
        return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
    };
    return startsWith("\x7f"
                      "ELF") ||
           startsWith("#!");
}

[[noreturn]] void Fail(int error) {
    throw EntryExtractError(std::strerror(error));
}

} // namespace

std::string OutputPath(const std::string& directory, const std::string& fileName) {
    if (directory.empty() || directory.back() == '/')
        return directory + fileName;
    return directory + "/" + fileName;
}

void WriteEntryFile(const std::string& directory, const std::string& fileName,
                    std::span<const std::uint8_t> bytes) {
    const std::string target = OutputPath(directory, fileName);
    std::string temp = OutputPath(directory, "." + fileName + ".part-XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        Fail(errno);
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; give it the usual modes, as a newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = (LooksLikeProgram(bytes) ? 0777 : 0666) & ~mask;
    if (::fchmod(fd, mode) != 0)
        abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(error);
    }
}

} // namespace corvane::archive
