// Published window titles: finding them by prefix and by exact title, posting quit and commands,
// and skipping sockets left behind by ended programs.
#include "platform/published_window.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

namespace corvane::platform {
namespace {

using test::ScratchHome;

// Windows published from a thread of their own, as another program would; collects what is posted.
class Publishers {
public:
    // The windows are made on this thread before the polling thread starts, so their sockets exist
    // as soon as the constructor returns and EnumerateWindows can see them.
    explicit Publishers(std::vector<std::string> titles) {
        for (auto& t : titles)
            windows_.push_back(std::make_unique<PublishedWindow>(t));
        // Each pass waits at most 20 ms for any socket, then calls Poll on every window whether or
        // not it is readable, so stop_ is seen within about one timeout.
        thread_ = std::thread([this] {
            while (!stop_) {
                std::vector<pollfd> fds;
                for (auto& w : windows_)
                    fds.push_back({w->Fd(), POLLIN, 0});
                ::poll(fds.data(), fds.size(), 20);
                for (std::size_t i = 0; i < windows_.size(); ++i)
                    for (const auto& m : windows_[i]->Poll()) {
                        // received_ is shared with Received(), which the test thread calls.
                        std::lock_guard lock(mutex_);
                        received_.push_back(
                            windows_[i]->Title() + ": " +
                            (m.kind == WindowMessage::Kind::Quit ? "quit" : std::to_string(m.command)));
                    }
            }
        });
    }
    // Joining here, before the members are destroyed, keeps the thread from touching a destroyed
    // window.
    ~Publishers() {
        stop_ = true;
        thread_.join();
    }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    std::vector<std::unique_ptr<PublishedWindow>> windows_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> received_;
};

TEST(PublishedWindowTest, FindsTitlesOldestFirst) {
    ScratchHome home;
    const std::string longTitle(70, 'L');
    // Five windows in a known order; the 70-character title comes back cut to 63.
    Publishers publishers({"Scoutlamp v1.0", "Corvane", "Corvane 98", "Scoutlamp v2", longTitle});
    const auto all = EnumerateWindows();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].title, "Scoutlamp v1.0");
    EXPECT_EQ(all[4].title, std::string(63, 'L'));
    // Prefixes match case-sensitively, and the oldest match wins: v1.0 was published before v2.
    EXPECT_EQ(FindWindowByTitlePrefix("Scoutlamp v")->title, "Scoutlamp v1.0");
    EXPECT_FALSE(FindWindowByTitlePrefix("scoutlamp v"));
    EXPECT_EQ(FindWindowByTitle({"Corvane 95", "Corvane 98"})->title, "Corvane 98");
    EXPECT_EQ(FindWindowByTitle({"Corvane"})->title, "Corvane");
    // Only exact titles match: "Corvane 9" is a prefix of a title, not a title.
    EXPECT_FALSE(FindWindowByTitle({"Corvane 9"}));
    EXPECT_EQ(FindWindowByTitle({std::string(63, 'L')})->title, std::string(63, 'L'));
}

TEST(PublishedWindowTest, PostedMessagesArrive) {
    ScratchHome home;
    Publishers publishers({"Scoutlamp v1.0", "Corvane 98"});
    EXPECT_TRUE(PostCommand(*FindWindowByTitlePrefix("Scoutlamp v"), 2));
    EXPECT_TRUE(PostQuit(*FindWindowByTitle({"Corvane 98"})));
    EXPECT_TRUE(PostCommand(*FindWindowByTitlePrefix("Scoutlamp v"), 1006));
    // The three posts go to two windows and are expected in the order they were sent; the loop
    // waits up to about a second for all three.
    for (int i = 0; i < 100 && publishers.Received().size() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(publishers.Received(),
              (std::vector<std::string>{"Scoutlamp v1.0: 2", "Corvane 98: quit", "Scoutlamp v1.0: 1006"}));
}

TEST(PublishedWindowTest, NoWindowsAndStaleSockets) {
    ScratchHome home;
    // With no directory yet, nothing is found.
    EXPECT_TRUE(EnumerateWindows().empty());
    // A socket whose program ended without removing it: nobody listens, and it is cleared away.
    std::filesystem::create_directories(PublishedWindowsDirectory());
    const auto stale = PublishedWindowsDirectory() / "00000000000000000001-1-0.sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, stale.c_str(), sizeof(address.sun_path) - 1);
    // Bound and then closed without listen(), so the file stays but connecting to it fails.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    Publishers publishers({"Corvane 98"});
    const auto all = EnumerateWindows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].title, "Corvane 98");
    // Enumerating removed the stale file, and posting to it reports failure.
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(PostQuit({stale, "gone"}));
}

TEST(PublishedWindowTest, SocketGoesAwayWithTheWindow) {
    ScratchHome home;
    { PublishedWindow window("Corvane 98"); }
    // The window's destructor removes its socket file, but the directory it was created in
    // remains.
    EXPECT_TRUE(std::filesystem::is_empty(PublishedWindowsDirectory()));
}

} // namespace
} // namespace corvane::platform
