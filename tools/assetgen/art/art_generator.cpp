// assetgen art: draws the graphic set and every picture the game shows, into the game directory.
#include "generator_registry.h"
#include "graphic_set_art.h"
#include "pictures_art.h"

#include "pictures/pic_file.h"

namespace assetgen::art {
namespace {

void Run(const std::string& outDir) {
    corvane::WritePicFile(outDir + "/Standard.Set", BuildGraphicSet());
    for (const PictureJob& job : Pictures())
        corvane::WritePicFile(outDir + "/" + job.name, job.make());
}

const Registration kRegistration(Generator{"art", "the graphic set Standard.Set and the game's .pic pictures",
                                           Run});

} // namespace
} // namespace assetgen::art
