// assetgen: makes the game's battlefields, pictures, sounds and music at build time, deterministically.
#include "generator_registry.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace assetgen {
// Because this is a function-local static, it is created on first call. Registration objects in
// other files can therefore push into it from their own static initialisers, whatever order the
// files are initialised in.
std::vector<Generator>& Registry() {
    static std::vector<Generator> generators;
    return generators;
}
} // namespace assetgen

// Exits with 0 on success, 1 when the chosen generator throws, and 2 on wrong arguments or an
// unknown name. The first registered generator whose name matches is the one that runs.
int main(int argc, char** argv) {
    using assetgen::Registry;
    if (argc != 3) {
        std::cerr << "Usage: assetgen GENERATOR OUTDIR\nGenerators:\n";
        for (const auto& g : Registry())
            std::cerr << "  " << g.name << ": " << g.help << "\n";
        return 2;
    }
    const std::string name = argv[1], outDir = argv[2];
    for (const auto& g : Registry()) {
        if (g.name != name)
            continue;
        try {
            // The output folder, with any missing parents, is created before the generator runs. A
            // failure here is caught and reported like a generator error.
            std::filesystem::create_directories(outDir);
            g.run(outDir);
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "assetgen " << name << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "assetgen: unknown generator '" << name << "'\n";
    return 2;
}
