// Every .pic picture the game shows, by file name.
#pragma once

#include "pictures/pic_file.h"

#include <functional>
#include <vector>

namespace assetgen::art {

struct PictureJob {
    const char* name;
    std::function<corvane::PicData()> make;
};

const std::vector<PictureJob>& Pictures();

// The groups the list is made of.
std::vector<PictureJob> ScenePictures();
std::vector<PictureJob> PlacePictures();
std::vector<PictureJob> IconPictures();

} // namespace assetgen::art
