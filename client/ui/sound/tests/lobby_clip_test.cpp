// The lobby clip in the progress window: it plays when "bAnimation" is on, and the window has no clip
// when it is off or the file is missing.
#include "ui/app_settings.h"
#include "ui/online/progress_window.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

QMovie* ClipOf(const ProgressWindow& window) {
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->movie())
            return label->movie();
    return nullptr;
}

TEST(LobbyClip, PlaysOnlyWhenAnimationIsOnAndTheFileIsThere) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(CORVANE_GAME_DIR));

    EXPECT_EQ(ClipOf(ProgressWindow(QStringLiteral("Verbinde..."))), nullptr); // off by default
    WriteSettingInt("Settings", "bAnimation", 1);
    {
        ProgressWindow window(QStringLiteral("Verbinde..."));
        QMovie* clip = ClipOf(window);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->state(), QMovie::Running);
        EXPECT_GE(clip->frameCount(), 20);
        EXPECT_LE(clip->frameCount() * clip->nextFrameDelay(), 4000); // about three seconds a loop
    }
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    EXPECT_EQ(ClipOf(ProgressWindow(QStringLiteral("Verbinde..."))), nullptr);
    QDir::setCurrent(oldDir);
}

} // namespace
} // namespace corvane
