// Writing an unpacked entry: a temporary file beside the target, then an atomic rename.
#include "entry_output.h"

#include "archive_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::archive {
namespace {

// A head shorter than the magic is never a program, so a one-byte entry "#" stays a data file.
bool LooksLikeProgram(std::span<const std::uint8_t> head) {
    auto startsWith = [&](std::string_view magic) {
        return head.size() >= magic.size() && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
    };
    return startsWith("\x7f"
                      "ELF") ||
           startsWith("#!");
}

[[noreturn]] void Fail(int error) {
    throw EntryExtractError(std::strerror(error));
}

} // namespace

// An empty directory yields the bare file name. "/opt/" with "a" gives "/opt/a", and "/opt" gives
// the same.
std::string OutputPath(const std::string& directory, const std::string& fileName) {
    if (directory.empty() || directory.back() == '/')
        return directory + fileName;
    return directory + "/" + fileName;
}

EntryFileWriter::EntryFileWriter(const std::string& directory, const std::string& fileName)
    : target_(OutputPath(directory, fileName)),
      temp_(OutputPath(directory, "." + fileName + ".part-XXXXXX")) {
    // mkstemp rewrites temp_ in place, so temp_ holds the real name for the later unlink and
    // rename.
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0)
        Fail(errno);
}

// fd_ is still open only when neither Commit nor Abandon ran, so the part file is removed here.
EntryFileWriter::~EntryFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void EntryFileWriter::Abandon(int error) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    Fail(error);
}

void EntryFileWriter::Write(std::span<const std::uint8_t> bytes) {
    // The head fills across calls, so a four-byte magic split over two chunks is still caught.
    const std::size_t keep = std::min(head_.size() - headSize_, bytes.size());
    std::copy_n(bytes.begin(), keep, head_.begin() + static_cast<std::ptrdiff_t>(headSize_));
    headSize_ += keep;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. A write of zero bytes counts as EIO so the loop cannot
        // spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
}

void EntryFileWriter::Commit() {
    // mkstemp makes the file private; give it the usual modes, as a newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 a program gets 0755 and any other file 0644.
    const mode_t mode = (LooksLikeProgram(std::span(head_).first(headSize_)) ? 0777 : 0666) & ~mask;
    if (::fchmod(fd_, mode) != 0)
        Abandon(errno);
    const int closed = ::close(fd_);
    // fd_ is cleared before the rename, so the destructor never closes it twice; on failure the
    // part file is removed here instead.
    fd_ = -1;
    if (closed != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        Fail(error);
    }
}

} // namespace corvane::archive
