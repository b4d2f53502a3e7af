// assetgen's generators register themselves here, one area per folder (maps, art, sound, ...).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Generator {
    std::string name; // what `assetgen NAME OUTDIR` runs
    std::string help;
    std::function<void(const std::string& outDir)> run; // throws on failure
};

std::vector<Generator>& Registry();

struct Registration {
    explicit Registration(Generator generator) { Registry().push_back(std::move(generator)); }
};

} // namespace assetgen
