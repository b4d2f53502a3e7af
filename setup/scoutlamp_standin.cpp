// A stand-in for the companion program that the installer ships as "Scoutlamp.exe": it publishes its
// title "Scoutlamp v1.0" like the real one, and ends when it is posted command 2 or asked to quit.
// Command 1006 (an online turn was ended) is accepted and ignored. It also ends when its socket is gone
// (the runtime directory is removed at logout), so it never lingers unreachable.
#include "platform/published_window.h"

#include <filesystem>
#include <poll.h>

int main() {
    using corvane::platform::WindowMessage;
    corvane::platform::PublishedWindow window("Scoutlamp v1.0");
    while (true) {
        pollfd p{window.Fd(), POLLIN, 0};
        if (::poll(&p, 1, 2000) == 0 && !std::filesystem::exists(window.SocketPath()))
            return 0;
        for (const auto& message : window.Poll())
            if (message.kind == WindowMessage::Kind::Quit || message.command == 2)
                return 0;
    }
}
