#include "qt_wave_back_end.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace corvane {

void QtWaveBackEnd::Play(const QString& path) {
    // Made at the first sound, not at start-up: a client with sounds switched off never opens the device.
    if (!effect_)
        effect_ = new QSoundEffect(QCoreApplication::instance());
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
}

} // namespace corvane
