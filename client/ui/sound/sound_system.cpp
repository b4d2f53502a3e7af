// The client's sounds and music: wave sounds through a back end (Qt Multimedia unless a test put in its
// own), music from ".mds" files through FluidSynth. Both read their switch at every call and stay silent
// when a file, the sound font or the sound device is missing.
#include "sound_system.h"

#include "fluid_synth_output.h"
#include "qt_wave_back_end.h"
#include "wave_player.h"

#include "../app_settings.h"

#include "base/random_source.h"

#include <QDir>

#include <chrono>

namespace corvane {
namespace {

WaveBackEnd* chosenBackEnd = nullptr;

WaveBackEnd& Waves() {
    if (chosenBackEnd)
        return *chosenBackEnd;
    static QtWaveBackEnd qtWaves;
    return qtWaves;
}

// The one music player of the client, made at the first piece.
struct Music {
    FluidSynthOutput output; // outlives the player, which closes it
    SeededRandom random{
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    audio::MusicPlayer player{output, "", random}; // the game directory is the working directory
};

Music& TheMusic() {
    static Music music;
    return music;
}

bool MusicOn() {
    return ReadSettingInt("Settings", "bMusic", 1) != 0;
}

} // namespace

QString FindWaveFile(const QString& directory, const QString& name) {
    const QDir dir(directory);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

void SetWaveBackEnd(WaveBackEnd* backEnd) {
    chosenBackEnd = backEnd;
}

void PlayGameSound(const std::string& file) {
    if (ReadSettingInt("Settings", "bSound", 1) == 0)
        return;
    const QString path = FindWaveFile(QDir::currentPath(), QString::fromStdString(file));
    if (!path.isEmpty())
        Waves().Play(path);
}

void StartBackgroundMusic() {
    if (MusicOn())
        TheMusic().player.Play(std::nullopt, true);
}

void PlayMusic(const std::string& file, bool loop) {
    if (MusicOn())
        TheMusic().player.Play(file, loop);
}

void StopMusic() {
    TheMusic().player.Stop();
}

void MusicSwitched(bool on) {
    if (on)
        TheMusic().player.Play(std::nullopt, true);
    else
        StopMusic();
}

} // namespace corvane
