// The client's published title "Corvane 98": other programs find it by that title and post it a quit
// or a command, which arrive here on the user-interface thread.
#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace corvane::platform {
class PublishedWindow;
}

namespace corvane {

class CMainFrame;

class WindowMessages : public QObject {
    Q_OBJECT
public:
    // Publishes the title; when that fails the client runs on unseen by the patcher.
    WindowMessages(const std::string& title, CMainFrame& frame);
    ~WindowMessages() override;

private:
    void Poll();

    CMainFrame& frame_;
    std::unique_ptr<platform::PublishedWindow> window_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace corvane
