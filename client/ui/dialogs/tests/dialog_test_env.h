// What the dialog tests share: one offscreen application working in the game directory (the pictures,
// the graphic set and the name files are there), and the small rules game of the rules tests.
#pragma once

#include "game/testing/rules_game.h"

#include "ui/dialogs/dialog_support.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::test {

inline QApplication& DialogTestApp() {
    static int argc = 1;
    static char name[] = "corvane_dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QDir::setCurrent(QStringLiteral(CORVANE_TEST_GAME_DIR));
        return a;
    }();
    return *app;
}

// A rules game with a dialog environment around it, the application up and the game directory current.
struct DialogGame : RulesGame {
    DialogGame() : RulesGame(24, 24) { DialogTestApp(); }
    DialogEnv Env() { return DialogEnv{nullptr, ctx, nullptr}; }
};

// Settings of the test's own, empty: a folder kept for the whole process, cleared before each use.
inline void UseFreshSettings() {
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane")).clear();
}

// With CORVANE_SHOTS=/dir, a picture of the window (file name with its extension) for looking at it.
inline void SaveWindowShot(QWidget* w, const char* fileName) {
    const QByteArray dir = qgetenv("CORVANE_SHOTS");
    if (dir.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(fileName));
}

// Runs `step` once the next modal window is up (the dialog under test, or a message box it opens), so a
// test can look at it and close it. The step gets the active modal widget.
inline void WhenModalOpens(std::function<void(QWidget*)> step) {
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            WhenModalOpens(step);
            return;
        }
        step(w);
    });
}

} // namespace corvane::test
