// Quit and command messages posted to the client's published title.
#include "window_messages.h"

#include "platform/published_window.h"
#include "ui/main_frame.h"

#include <QApplication>
#include <QSocketNotifier>

namespace corvane {

WindowMessages::WindowMessages(const std::string& title, CMainFrame& frame) : frame_(frame) {
    try {
        window_ = std::make_unique<platform::PublishedWindow>(title);
    } catch (const std::exception&) {
        return;
    }
    notifier_ = new QSocketNotifier(window_->Fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WindowMessages::Poll);
}

WindowMessages::~WindowMessages() = default;

void WindowMessages::Poll() {
    for (const platform::WindowMessage& m : window_->Poll()) {
        if (m.kind == platform::WindowMessage::Kind::Quit) {
            // A posted quit ends the client without the closing question, as the patcher expects.
            frame_.QuitWithoutAsking();
            QApplication::quit();
            return;
        }
        frame_.RunCommand(m.command);
    }
}

} // namespace corvane
