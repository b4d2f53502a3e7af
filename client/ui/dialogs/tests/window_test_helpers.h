// What the window tests share: answering the message boxes a window opens (purchase questions, the
// money message), and pictures of the windows when CORVANE_SHOTS names a directory.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace corvane::test {

// Answers the next message boxes in turn, one button each, and keeps their texts; gives up quietly when
// no box comes.
inline void AnswerBoxes(std::vector<QMessageBox::StandardButton> buttons, QStringList* texts = nullptr,
                        int tries = 50) {
    if (buttons.empty())
        return;
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (tries > 0)
                AnswerBoxes(buttons, texts, tries - 1);
            return;
        }
        if (texts)
            texts->append(box->text());
        AnswerBoxes({buttons.begin() + 1, buttons.end()}, texts);
        box->button(buttons.front())->click();
    });
}

// Saves a picture of the window as NAME.png in the directory CORVANE_SHOTS names; nothing without it.
inline void SaveShot(QWidget* window, const char* name) {
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (!dir.isEmpty())
        window->grab().save(QString::fromUtf8(dir) + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

} // namespace corvane::test
