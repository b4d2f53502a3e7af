// assetgen music: the game's four pieces. Two background pieces of a few minutes each, calm music for the
// credits and the victory fanfare.
#include "composer.h"
#include "generator_registry.h"

namespace assetgen::music {
namespace {

// General MIDI programs, counted from 0.
enum Program {
    Piano = 0,
    AcousticBass = 32,
    FingerBass = 33,
    SynthBass = 38,
    Violin = 40,
    Strings = 48,
    SlowStrings = 49,
    Trumpet = 56,
    Trombone = 57,
    Brass = 61,
    Oboe = 68,
    Flute = 73,
    SawLead = 81,
    WarmPad = 89,
};

PieceStyle Bastille() {
    // A march in D major: trumpet tune, flute in the B theme, oboe in the quiet bridge, a lift for the end.
    const std::vector<int> a = {0, 5, 3, 4}, b = {5, 3, 0, 4}, bridge = {1, 4, 2, 5}, close = {0, 3, 4, 0};
    return {62,
            false,
            116,
            1789,
            Strings,
            FingerBass,
            SlowStrings,
            DrumStyle::March,
            false,
            {{'I', 4, {0, 4, 0, 4}, 1, Trumpet},
             {'A', 16, a, 1, Trumpet},
             {'A', 16, a, 2, Brass},
             {'B', 16, b, 1, Flute},
             {'C', 8, bridge, 0, Oboe},
             {'A', 16, a, 2, Trumpet, 2},
             {'B', 16, b, 2, Brass, 2},
             {'O', 4, close, 1, Trumpet, 2}}};
}

PieceStyle Gunshots() {
    // Restless, in E minor: driving strings and drums, a quiet bridge before the storm returns a step higher.
    const std::vector<int> a = {0, 5, 2, 6}, b = {3, 4, 0, 5}, bridge = {5, 6, 2, 4};
    return {64,
            true,
            138,
            1916,
            Strings,
            SynthBass,
            WarmPad,
            DrumStyle::Rock,
            false,
            {{'I', 4, {0, 0, 5, 6}, 1, SawLead},
             {'A', 16, a, 1, SawLead},
             {'A', 16, a, 2, Brass},
             {'B', 16, b, 2, Violin},
             {'C', 16, bridge, 0, SlowStrings},
             {'A', 16, a, 2, SawLead, 1},
             {'B', 16, b, 2, Brass, 1},
             {'O', 4, {0, 5, 6, 0}, 2, SawLead, 1}}};
}

PieceStyle Credits() {
    return {65,
            false,
            76,
            1998,
            Piano,
            AcousticBass,
            Strings,
            DrumStyle::Soft,
            false,
            {{'I', 2, {0, 3}, 0, Flute},
             {'A', 8, {0, 5, 3, 4}, 0, Flute},
             {'B', 8, {3, 4, 2, 5}, 1, Violin},
             {'A', 8, {0, 5, 3, 4}, 1, Flute},
             {'O', 4, {3, 4, 0, 0}, 0, Flute}}};
}

PieceStyle Victory() {
    return {70,
            false,
            104,
            1945,
            Brass,
            Trombone,
            Strings,
            DrumStyle::Fanfare,
            true,
            {{'I', 2, {0, 4}, 1, Trumpet},
             {'A', 4, {0, 3, 4, 0}, 2, Trumpet},
             {'B', 4, {5, 1, 4, 4}, 2, Trumpet},
             {'O', 4, {3, 4, 0, 0}, 2, Trumpet}}};
}

void Run(const std::string& outDir) {
    const std::pair<const char*, PieceStyle> pieces[] = {{"Bastille.mds", Bastille()},
                                                         {"Gunshots.mds", Gunshots()},
                                                         {"Credits.mds", Credits()},
                                                         {"Victory.mds", Victory()}};
    for (const auto& [file, style] : pieces)
        corvane::audio::WriteMdsFile(outDir + "/" + file, Compose(style).Build());
}

const Registration kRegistration(Generator{"music",
                                           "the music: Bastille, Gunshots, Credits and Victory (.mds)", Run});

} // namespace
} // namespace assetgen::music
