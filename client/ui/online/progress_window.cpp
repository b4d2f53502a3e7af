/*
 * A small tool window that never takes the focus and shows a text, an optional animation and a bar
 * from zero to a maximum while the client waits. The constructor and every setter repaint at once
 * and handle only pending non-input events, so the window stays current while the caller blocks
 * and the player can start nothing new.
 */
#include "progress_window.h"

#include "../app_settings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QVBoxLayout>

namespace corvane {

ProgressWindow::ProgressWindow(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(QStringLiteral("Corvanet"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    // The animation's place: the lobby clip from the game directory, only when the player wants it. A
    // missing clip leaves the place empty; the clip stops with the window, whose child it is.
    animation_ = new QLabel(this);
    const bool animate = ReadSettingInt("Settings", "bAnimation", 0) != 0;
    // With the animation off the label's height is 0, so the layout leaves no gap for it.
    animation_->setFixedHeight(animate ? 64 : 0);
    animation_->setVisible(animate);
    animation_->setAlignment(Qt::AlignCenter);
    if (animate) {
        auto* clip = new QMovie(QStringLiteral("corvane.gif"), QByteArray(), animation_);
        if (clip->isValid()) {
            animation_->setMovie(clip);
            clip->start();
        }
    }
    layout->addWidget(animation_);
    text_ = new QLabel(text, this);
    text_->setMinimumWidth(320);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    adjustSize();
    // The window is centred on the parent's top-level window; without a parent the window manager
    // places it.
    if (parent) {
        const QWidget* top = parent->window();
        move(top->geometry().center() - rect().center());
    }
    show();
    ShowNow();
}

void ProgressWindow::ShowNow() {
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::SetText(const QString& text) {
    text_->setText(text);
    ShowNow();
}

void ProgressWindow::SetRange(int maximum) {
    // A maximum below 1 becomes 1; SetRange(0), for example, gives 0 to 1, because a 0 to 0 range
    // would turn the bar into a busy indicator.
    bar_->setRange(0, std::max(maximum, 1));
    ShowNow();
}

void ProgressWindow::SetPosition(int position) {
    // Positions beyond the maximum are clipped, so 120 on a bar of 100 shows 100.
    bar_->setValue(std::min(position, bar_->maximum()));
    ShowNow();
}

QString ProgressWindow::Text() const {
    return text_->text();
}

int ProgressWindow::Position() const {
    return bar_->value();
}

int ProgressWindow::Maximum() const {
    return bar_->maximum();
}

} // namespace corvane
