// The game's wave sounds: one recipe per file of the sound table, under the file names the game plays.
#pragma once

#include "synth.h"

#include <string>
#include <vector>

namespace assetgen::sounds {

struct SoundJob {
    std::string file;
    Samples (*make)();
};

const std::vector<SoundJob>& SoundJobs();

} // namespace assetgen::sounds
