// Wave sounds through Qt Multimedia: one sound effect object, so a new sound replaces the one playing.
// Without a sound device Qt reports an error state and nothing is heard; nothing waits for it.
#pragma once

#include "wave_player.h"

#include <QPointer>

class QSoundEffect;

namespace corvane {

class QtWaveBackEnd final : public WaveBackEnd {
public:
    void Play(const QString& path) override;

private:
    QPointer<QSoundEffect> effect_; // owned by the application, so it goes before Qt Multimedia does
};

} // namespace corvane
