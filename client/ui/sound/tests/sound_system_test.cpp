// The wave sounds through a recording back end: "bSound" off plays nothing, a missing file is silent, a
// name in the other spelling finds its file. Music without a sound device or font is silent and never
// blocks.
#include "ui/sound/sound_system.h"
#include "ui/sound/wave_player.h"

#include "ui/app_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

class RecordingBackEnd final : public WaveBackEnd {
public:
    void Play(const QString& path) override { played.push_back(QFileInfo(path).fileName()); }
    QStringList played;
};

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        oldDir = QDir::currentPath();
        QDir::setCurrent(game.path());
        for (const char* name : {"Select.Wav", "PINPON.WAV"}) {
            QFile f(game.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SetWaveBackEnd(&recorder);
    }
    void TearDown() override {
        SetWaveBackEnd(nullptr);
        QDir::setCurrent(oldDir);
    }

    QTemporaryDir config, game;
    QString oldDir;
    RecordingBackEnd recorder;
};

TEST_F(SoundSystemTest, SoundSwitchMissingFilesAndSpellings) {
    PlayGameSound("Select.Wav");
    PlayGameSound("Missing.Wav");   // silent
    PlayGameSound("Pinpon.Wav");    // the other spelling of a stored file
    PlayGameSound("EXPLOSION.WAV"); // not in this directory: silent
    EXPECT_EQ(recorder.played, (QStringList{"Select.Wav", "PINPON.WAV"}));

    WriteSettingInt("Settings", "bSound", 0);
    PlayGameSound("Select.Wav");
    EXPECT_EQ(recorder.played.size(), 2);
}

TEST_F(SoundSystemTest, MusicWithoutPiecesOrDeviceIsSilent) {
    // No pieces in this directory, and in CI no sound device: every call returns at once.
    StartBackgroundMusic();
    PlayMusic("Victory.mds", false);
    StopMusic();
    MusicSwitched(true);
    MusicSwitched(false);
    WriteSettingInt("Settings", "bMusic", 0);
    StartBackgroundMusic();
    StopMusic();
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
