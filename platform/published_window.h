// Window titles that other programs can find, and the quit and command messages they can post: each
// publishing program listens on a local socket in the user's runtime directory; finding a window lists
// that directory and asks each socket for its title.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::platform {

// $RUNTIME/corvane-windows
std::filesystem::path PublishedWindowsDirectory();

struct WindowMessage {
    enum class Kind { Quit, Command };
    Kind kind = Kind::Quit;
    int command = 0;
};

// Publishes one title while it lives. Poll() whenever Fd() is readable (a socket notifier, poll()).
class PublishedWindow {
public:
    // Throws PlatformError when the socket cannot be made.
    explicit PublishedWindow(std::string title);
    ~PublishedWindow();
    PublishedWindow(const PublishedWindow&) = delete;
    PublishedWindow& operator=(const PublishedWindow&) = delete;

    int Fd() const { return fd_; }
    const std::filesystem::path& SocketPath() const { return path_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // Answers title requests and returns the messages posted since the last call. Never blocks for long.
    std::vector<WindowMessage> Poll();

private:
    int fd_ = -1;
    std::filesystem::path path_;
    std::string title_;
};

struct WindowHandle {
    std::filesystem::path socket;
    std::string title; // read up to 63 characters
};

// Every published window that answers, oldest first. Sockets left by ended programs are removed.
std::vector<WindowHandle> EnumerateWindows();
// The first whose title begins with the prefix (case-sensitive), or exactly equals one of the titles.
std::optional<WindowHandle> FindWindowByTitlePrefix(const std::string& prefix);
std::optional<WindowHandle> FindWindowByTitle(const std::vector<std::string>& titles);

bool PostQuit(const WindowHandle& window);
bool PostCommand(const WindowHandle& window, int command);

} // namespace corvane::platform
