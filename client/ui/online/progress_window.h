// The small window of long network work: a text line, a progress bar and the place of the animation.
// Every change shows at once, even while the caller blocks on the server.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace corvane {

class ProgressWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(const QString& text, QWidget* parent = nullptr);
    void SetText(const QString& text);
    void SetRange(int maximum);
    void SetPosition(int position);
    QString Text() const;
    int Position() const;
    int Maximum() const;

private:
    void ShowNow();
    QLabel* text_;
    QProgressBar* bar_;
    QLabel* animation_; // the lobby clip plays here when "bAnimation" is on
};

} // namespace corvane
