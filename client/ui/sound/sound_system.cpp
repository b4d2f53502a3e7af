// Stand-in until the players are built: every call is silent.
#include "sound_system.h"

namespace corvane {

void PlayGameSound(const std::string&) {}
void StartBackgroundMusic() {}
void PlayMusic(const std::string&, bool) {}
void StopMusic() {}
void MusicSwitched(bool) {}

} // namespace corvane
