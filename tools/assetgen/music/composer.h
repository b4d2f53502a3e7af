// The composer of the game's music: a piece is a key, a tempo, instruments and a list of sections (intro,
// themes A and B, bridge, outro), each with its chord progression and energy. Themes are made of two-bar
// motifs that come back varied, so a piece has tunes that return rather than a loop of four bars.
#pragma once

#include "score.h"

#include <string>
#include <vector>

namespace assetgen::music {

enum class DrumStyle { None, March, Rock, Soft, Fanfare };

struct Section {
    char theme; // 'A', 'B', 'C' (bridge), 'I' intro, 'O' outro: same letter, same motifs
    int bars;
    std::vector<int> chords; // scale degrees 0-6, one per bar, repeated over the section
    int energy;              // 0 calm, 1 moving, 2 full
    int leadProgram;         // General MIDI program of the tune in this section
    int transpose = 0;       // semitones, for a lift in a late chorus
};

struct PieceStyle {
    int tonic; // key note of the tune's octave, e.g. 62 for D
    bool minor;
    double bpm;
    std::uint32_t seed;
    int harmonyProgram, bassProgram, padProgram; // chords, bass, sustained pad under calm sections
    DrumStyle drums;
    bool fanfare = false; // the tune keeps to the chord's notes, like a bugle call
    std::vector<Section> sections;
};

Score Compose(const PieceStyle& style);

} // namespace assetgen::music
