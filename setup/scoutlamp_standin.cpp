// A stand-in for the companion program that the installer ships as "Scoutlamp.exe": it publishes its
// title "Scoutlamp v1.0" like the real one, and ends when it is posted command 2 or asked to quit.
// Command 1006 (an online turn was ended) is accepted and ignored.
#include "platform/published_window.h"

#include <poll.h>

int main() {
    using corvane::platform::WindowMessage;
    corvane::platform::PublishedWindow window("Scoutlamp v1.0");
    while (true) {
        pollfd p{window.Fd(), POLLIN, 0};
        ::poll(&p, 1, -1);
        for (const auto& message : window.Poll())
            if (message.kind == WindowMessage::Kind::Quit || message.command == 2)
                return 0;
    }
}
