// The client's sounds and music: the wave sounds of game events (when "bSound" is on) and one piece of
// background music at a time (when "bMusic" is on). Missing files are silent.
#pragma once

#include <string>

namespace corvane {

// A wave sound from the game directory; a new one replaces the one playing. Nothing when "bSound" is off.
void PlayGameSound(const std::string& file);

// Music: the background (one of the two pieces at random, looping) when "bMusic" is on.
void StartBackgroundMusic();
// A named piece ("Victory.mds", "Credits.mds"); does nothing while another piece is loaded.
void PlayMusic(const std::string& file, bool loop);
void StopMusic();
// The options dialog's "Musik" box: switched on, the background starts at once; off, the music stops.
void MusicSwitched(bool on);

} // namespace corvane
