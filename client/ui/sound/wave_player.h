// The wave sounds' player: finds the file in the game directory (without regard to case, as the game names
// some sounds in two spellings) and hands it to a back end. The back end is a seam: Qt Multimedia in the
// client, a recorder in tests.
#pragma once

#include <QString>

namespace corvane {

class WaveBackEnd {
public:
    virtual ~WaveBackEnd() = default;
    // Plays the file at once, cutting off the sound that is playing.
    virtual void Play(const QString& path) = 0;
};

// The file `name` in `directory`: the exact name first, else one that differs only in case; empty when none.
QString FindWaveFile(const QString& directory, const QString& name);

// Replaces the back end for PlayGameSound (nullptr returns to Qt Multimedia's). The caller keeps ownership.
void SetWaveBackEnd(WaveBackEnd* backEnd);

} // namespace corvane
