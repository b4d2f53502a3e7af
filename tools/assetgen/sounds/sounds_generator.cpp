// assetgen sounds: writes every wave sound of the game into the game directory.
#include "generator_registry.h"
#include "sound_effects.h"
#include "wave_file.h"

namespace assetgen::sounds {
namespace {

void Run(const std::string& outDir) {
    for (const SoundJob& job : SoundJobs())
        WriteWave(outDir + "/" + job.file, job.make());
}

const Registration kRegistration(Generator{"sounds", "the wave sounds of the game's events", Run});

} // namespace
} // namespace assetgen::sounds
