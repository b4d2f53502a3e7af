// What a generated battlefield should look like: size, land, relief, climate and what is placed on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::maps {

// A lump of raised ground that pulls a continent or island into place (map fractions).
struct LandBlob {
    double u = 0.5;
    double v = 0.5;
    double radius = 0.2;
    double strength = 1.0;
};

// Which ground runs along the coasts (a coast is all of one kind, since no edge tile shows
// grass, forest and sea at once).
enum class CoastStyle { ByClimate, Grass, Forest };

struct WorldRecipe {
    std::string fileName;
    int width = 100;
    int height = 100;
    bool wrapX = false;
    bool wrapY = false;
    std::uint64_t seed = 1;

    // Land and sea.
    double landShare = 0.5;
    std::vector<LandBlob> blobs;
    double noiseWeight = 1.0;
    int noiseCells = 3;
    double edgeFalloff = 0.0;  // pushes the rim of a non-wrapping map under water
    double channelDepth = 0.0; // sinks the land halfway between two blobs, parting continents
    int minIslandBlocks = 3;   // smaller islands (in 2x2 cell blocks) sink

    // Relief and climate; temperatures run from 0 (polar) to 1 (hot).
    double mountainShare = 0.08;
    double mountainHeightWeight =
        0.35; // 0: ranges follow the ridge lines only; higher: they crowd the high ground
    double highlandCooling = 0.25; // how much colder the high ground is
    double tempNorth = 0.3;
    double tempSouth = 0.7;
    double tempNoise = 0.22; // how far the weather strays from the latitude
    bool tempBands = false;  // a world wrapping north-south: cold across the top/bottom seam, hot mid-map
    double moistureBias = 0.0;
    double snowBelow = 0.15;
    double taigaBelow = 0.3;
    double desertAbove = 0.7;
    double dryBelow = -0.05;
    double wetAbove = 0.12;
    int rivers = 4;
    int lakes = 3;
    CoastStyle coasts = CoastStyle::ByClimate;

    // What stands on the land.
    bool separateContinents = false; // the continents are meant to be reached by sea
    int citySites = 70;
    int resources = 80;
    int wrecks = 8;
    int bones = 0;
    int roads = 16;

    // The texts, UTF-8 here; Windows-1252 in the file.
    std::string description;
    std::string hints;
};

} // namespace assetgen::maps
