// The statistics dialog's numbers: each player's value of a statistic, the territory map and the bar
// chart, drawn as 8-bit pictures in the graphic set's colours.
#pragma once

#include "game/model/corvane95_doc.h"
#include "pictures/graphic_set.h"
#include "pictures/pic_image.h"

#include <vector>

namespace corvane {

inline constexpr int kStatisticCount = 7;

struct StatPlayer {
    int slot = 0;
    std::string name; // UTF-8
    int value = 0;
};

// The players taking part (the first playerCount slots), each with its value of the statistic.
std::vector<StatPlayer> StatisticValues(const CCorvane95Doc& doc, int statistic, const SpriteTables& sprites);

// Statistic 0: one pixel per cell, discs of radius 5 round every city, mine and base in the owner's colour.
PicImage TerritoryMap(const CCorvane95Doc& doc, const SpriteTables& sprites, const Palette& colours);

struct Bar {
    int x = 0;
    int width = 0;
    int top = 0; // the bar reaches from top to the bottom of the picture
};
// Bars for n values on a picture of the given width and height, spread over the width for n; a zero
// largest value draws none.
std::vector<Bar> BarPositions(const std::vector<int>& values, int width = 100, int height = 100);
PicImage BarChart(const std::vector<StatPlayer>& players, const SpriteTables& sprites,
                  const Palette& colours);

} // namespace corvane
