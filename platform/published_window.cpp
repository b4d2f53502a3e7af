// Published windows over local stream sockets. One request per connection, one line each:
// "TITLE" (answered with the title), "QUIT", "COMMAND n".
#include "published_window.h"

#include "platform_error.h"
#include "xdg_paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::platform {
namespace {

// Enumerated titles are cut to this many bytes; the timeout bounds each send, receive and wait for
// a reply.
constexpr std::size_t kTitleLimit = 63;
constexpr int kTimeoutMs = 500;

bool MakeAddress(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string s = path.string();
    // The path needs room for its terminating NUL, so one of exactly the buffer's size is refused
    // too.
    if (s.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, s.c_str(), s.size() + 1);
    return true;
}

void SetTimeout(int fd) {
    timeval tv{0, kTimeoutMs * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

void SendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; on any error
        // or timeout the rest is dropped silently.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// One line, at most `limit` bytes kept, without its line end.
std::string ReceiveLine(int fd, std::size_t limit) {
    std::string line;
    char c = 0;
    // Reads one byte at a time so nothing after the line end is consumed; stops at 256 bytes, a
    // line end, end of file or timeout, and then cuts to limit.
    while (line.size() < 256 && ::recv(fd, &c, 1, 0) == 1 && c != '\n')
        line += c;
    if (line.size() > limit)
        line.resize(limit);
    return line;
}

// Connects to a published window; -1 when nobody listens there.
int Connect(const std::filesystem::path& socket, bool* stale = nullptr) {
    sockaddr_un address;
    if (!MakeAddress(socket, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    SetTimeout(fd);
    // ECONNREFUSED means the socket file exists but nothing listens, as after a publisher ended
    // without removing it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        if (stale)
            *stale = errno == ECONNREFUSED;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Post(const WindowHandle& window, const std::string& line) {
    const int fd = Connect(window.socket);
    if (fd < 0)
        return false;
    SendAll(fd, line + "\n");
    // Give the publisher a moment to take the message; a busy one still finds it queued later.
    char c = 0;
    ::recv(fd, &c, 1, 0);
    ::close(fd);
    // True once connected and sent, whether or not the publisher understood the line.
    return true;
}

} // namespace

std::filesystem::path PublishedWindowsDirectory() {
    return RuntimeDir() / "corvane-windows";
}

PublishedWindow::PublishedWindow(std::string title) : title_(std::move(title)) {
    // The mkdir result is ignored so an existing folder is reused.
    const std::filesystem::path dir = PublishedWindowsDirectory();
    ::mkdir(dir.c_str(), 0700);
    // Names sort by creation time, so enumeration lists the oldest window first.
    static std::atomic<int> serial{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char name[64];
    // Nanoseconds padded to twenty digits make string order match time order; pid and serial keep
    // names apart within one nanosecond.
    std::snprintf(name, sizeof(name), "%020lld-%d-%d.sock",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                  static_cast<int>(::getpid()), serial++);
    path_ = dir / name;
    sockaddr_un address;
    if (!MakeAddress(path_, address))
        throw PlatformError(std::strerror(ENAMETOOLONG));
    // Non-blocking, so Poll's accept loop ends once no connection waits.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        throw PlatformError(std::strerror(errno));
    // bind fails if the socket file already exists.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd_, 16) != 0) {
        const int error = errno;
        ::close(fd_);
        throw PlatformError(std::strerror(error));
    }
}

// Unlinking removes the window from enumeration at once.
PublishedWindow::~PublishedWindow() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

std::vector<WindowMessage> PublishedWindow::Poll() {
    std::vector<WindowMessage> messages;
    while (true) {
        // Accepted sockets are blocking, bounded by SetTimeout; each connection carries one
        // request and is closed after it.
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        SetTimeout(client);
        const std::string request = ReceiveLine(client, 64);
        // TITLE is answered but queues nothing; QUIT and COMMAND get an empty line back once
        // queued.
        if (request == "TITLE") {
            SendAll(client, title_ + "\n");
        } else if (request == "QUIT") {
            messages.push_back({WindowMessage::Kind::Quit, 0});
            SendAll(client, "\n");
        } else if (request.starts_with("COMMAND ")) {
            try {
                // A number stoi cannot parse queues nothing and gets no reply; the sender's wait
                // then ends when the connection closes.
                messages.push_back({WindowMessage::Kind::Command, std::stoi(request.substr(8))});
                SendAll(client, "\n");
            } catch (const std::exception&) {
            }
        }
        ::close(client);
    }
    return messages;
}

std::vector<WindowHandle> EnumerateWindows() {
    std::vector<std::filesystem::path> sockets;
    std::error_code ec;
    // A missing folder sets ec and yields no sockets.
    for (const auto& e : std::filesystem::directory_iterator(PublishedWindowsDirectory(), ec))
        if (e.path().extension() == ".sock")
            sockets.push_back(e.path());
    // Sorting by name puts the oldest window first.
    std::sort(sockets.begin(), sockets.end());
    std::vector<WindowHandle> windows;
    for (const auto& socket : sockets) {
        bool stale = false;
        const int fd = Connect(socket, &stale);
        if (fd < 0) {
            // Stale sockets are removed; live ones that do not answer TITLE within the timeout are
            // left out.
            if (stale)
                ::unlink(socket.c_str());
            continue;
        }
        SendAll(fd, "TITLE\n");
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kTimeoutMs) == 1)
            windows.push_back({socket, ReceiveLine(fd, kTitleLimit)});
        ::close(fd);
    }
    return windows;
}

std::optional<WindowHandle> FindWindowByTitlePrefix(const std::string& prefix) {
    // The first match in that order, the oldest window, wins.
    for (auto& w : EnumerateWindows())
        if (w.title.starts_with(prefix))
            return w;
    return std::nullopt;
}

std::optional<WindowHandle> FindWindowByTitle(const std::vector<std::string>& titles) {
    // Only an exact title match counts; again the oldest wins.
    for (auto& w : EnumerateWindows())
        if (std::find(titles.begin(), titles.end(), w.title) != titles.end())
            return w;
    return std::nullopt;
}

bool PostQuit(const WindowHandle& window) {
    return Post(window, "QUIT");
}

// Sent as "COMMAND n"; Poll turns it back into a command message carrying n.
bool PostCommand(const WindowHandle& window, int command) {
    return Post(window, "COMMAND " + std::to_string(command));
}

} // namespace corvane::platform
