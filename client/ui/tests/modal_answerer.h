// Answers every modal window of the client as a patient player would, and records what each showed
// and what the game's own windows showed meanwhile (the hand-over's curtain). With a folder given, each
// window answered is saved there as a picture.
#pragma once

#include "ui/child_frame.h"
#include "ui/command_ids.h"
#include "ui/corvane95_view.h"
#include "ui/main_frame.h"
#include "ui/management_window.h"
#include "ui/status_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace corvane::test {

inline const QString kHandOver = QStringLiteral("Sie sind jetzt an der Reihe!");

// What a window that popped up showed, and what the game's windows showed meanwhile.
struct Popup {
    QString title;
    QString text;
    bool curtained = false; // the child frame's curtain was down
    bool viewBlank = false; // the map view showed the curtain and nothing else
    bool listsBlank = false;
    bool endTurnEnabled = false;
    QString statusLine; // the main frame's status line meanwhile
    QRect place;        // where the window stood on the screen
};

// Answers every modal window as a patient player would: questions with Yes, messages with OK, the
// mail reader with "Next", any other window with its close button.
class Answerer : public QObject {
public:
    Answerer(CMainFrame& frame, QString shots) : frame_(frame), shots_(std::move(shots)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(10);
    }
    std::vector<Popup> seen;
    QString composeTo = QStringLiteral("*ALL*"); // the recipient chosen in the mail composer
    bool closeReaders = false; // close the mail reader at once instead of reading on with "Next"
    // Asked first about every modal window, at every tick while it stands: true when the test took care
    // of it (or waits for it to change), false to have it answered as above.
    std::function<bool(QWidget&)> drive;

    void Shot(QWidget& w, const QString& name) {
        if (shots_.isEmpty())
            return;
        w.grab().save(
            QDir(shots_).filePath(QStringLiteral("%1-%2.png").arg(++shotNo_, 3, 10, QChar(u'0')).arg(name)));
    }

    // The whole screen, floating windows and all, where the platform can show it; else the frame.
    void ScreenShot(const QString& name) {
        if (shots_.isEmpty())
            return;
        QPixmap screen;
        if (QScreen* s = QGuiApplication::primaryScreen(); s && QGuiApplication::platformName() == u"xcb")
            screen = s->grabWindow(0);
        if (screen.isNull())
            screen = frame_.grab();
        screen.save(
            QDir(shots_).filePath(QStringLiteral("%1-%2.png").arg(++shotNo_, 3, 10, QChar(u'0')).arg(name)));
    }

private:
    static QString FileName(QString s) {
        s.remove(u'&');
        for (QChar& c : s)
            if (!c.isLetterOrNumber())
                c = u'_';
        return s.left(40);
    }

    void Tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (drive && drive(*w))
            return;
        // Message boxes live on the stack, so a new one may take an old one's address: only windows
        // still alive count as answered.
        for (const QPointer<QWidget>& h : handled_)
            if (h == w)
                return;
        handled_.emplace_back(w);
        Popup p;
        p.title = w->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box)
            p.text = box->text();
        if (CChildFrame* child = frame_.ActiveChild()) {
            CCorvane95View& view = child->View();
            p.curtained = view.Curtained();
            const QImage image = view.grab().toImage();
            // Nothing of the battlefield: exactly the curtain, pixel for pixel.
            QImage curtain(image.size(), image.format());
            {
                QPainter painter(&curtain);
                CCorvane95View::PaintCurtain(painter, curtain.rect());
            }
            p.viewBlank = !image.isNull() && image == curtain;
            p.listsBlank =
                child->Management().List()->topLevelItemCount() == 0 && child->Panel().UnitName().isEmpty();
        }
        if (const auto labels = frame_.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            !labels.isEmpty())
            p.statusLine = frame_.statusBar()->currentMessage().isEmpty()
                               ? labels.front()->text()
                               : frame_.statusBar()->currentMessage();
        p.place = w->frameGeometry();
        frame_.UpdateCommands();
        p.endTurnEnabled = frame_.Action(cmd::kEndTurn) && frame_.Action(cmd::kEndTurn)->isEnabled();
        seen.push_back(p);
        Shot(*w, FileName(p.title + u'-' + p.text.left(24)));
        if (p.text.contains(kHandOver))
            Shot(frame_, QStringLiteral("handover")); // what the others in the room see
        QPointer<QWidget> target(w);
        // Answered from the event loop, so the window's own exec() has surely begun.
        QTimer::singleShot(0, w, [target, composeTo = composeTo, closeReaders = closeReaders] {
            if (!target)
                return;
            if (auto* mb = qobject_cast<QMessageBox*>(target.data())) {
                QAbstractButton* b = mb->button(QMessageBox::Yes);
                if (!b)
                    b = mb->button(QMessageBox::Ok);
                if (b)
                    b->click();
                else
                    mb->done(0);
                return;
            }
            if (target->objectName() == QStringLiteral("MailComposer")) {
                // A letter to whoever the test names, or to everybody.
                auto* to = target->findChild<QComboBox*>(QStringLiteral("to"));
                const int index = to ? to->findText(composeTo) : -1;
                if (to && index >= 0)
                    to->setCurrentIndex(index);
                if (auto* text = target->findChild<QPlainTextEdit*>(QStringLiteral("text")))
                    text->setPlainText(QStringLiteral("Wollen wir Frieden schließen?"));
                if (auto* send = target->findChild<QPushButton*>(QStringLiteral("send"))) {
                    send->click();
                    return;
                }
            }
            if (closeReaders && target->objectName() == QStringLiteral("MailReader")) {
                static_cast<QDialog*>(target.data())->reject();
                return;
            }
            const auto buttons = target->findChildren<QPushButton*>();
            for (const QString& wanted :
                 {QStringLiteral("Next"), QStringLiteral("OK"), QStringLiteral("&OK"),
                  QStringLiteral("&Schließen"), QStringLiteral("Schließen"), QStringLiteral("Überspringen")})
                for (QPushButton* b : buttons)
                    if (b->text() == wanted && b->isVisible() && b->isEnabled()) {
                        b->click();
                        return;
                    }
            if (auto* d = qobject_cast<QDialog*>(target.data()))
                d->reject();
            else
                target->close();
        });
    }

    CMainFrame& frame_;
    QString shots_;
    QTimer timer_;
    std::vector<QPointer<QWidget>> handled_;
    int shotNo_ = 0;
};

} // namespace corvane::test
