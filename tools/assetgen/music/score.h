// A score of notes, programs, controllers and tempo changes at absolute ticks, turned into an ".mds" piece.
#pragma once

#include "audio/mds_file.h"

#include <cstdint>
#include <vector>

namespace assetgen::music {

inline constexpr std::uint32_t kTicksPerQuarter = 480;
inline constexpr std::uint8_t kDrumChannel = 9; // channel 10 of General MIDI

class Score {
public:
    void Note(std::uint8_t channel, std::uint32_t tick, std::uint32_t length, int key, int velocity);
    void Program(std::uint8_t channel, int program, std::uint32_t tick = 0);
    void Control(std::uint8_t channel, std::uint32_t tick, int controller, int value);
    void Tempo(std::uint32_t tick, double beatsPerMinute);
    std::uint32_t End() const { return end_; }

    // Starts with a General MIDI reset (a parameter-block event), then everything in time order, note ends
    // before note starts at the same tick; written with two-word events.
    corvane::audio::MdsPiece Build() const;

private:
    struct Item {
        std::uint32_t tick;
        int order; // settings first, then note ends, then note starts
        corvane::audio::MdsEvent event;
    };
    std::vector<Item> items_;
    std::uint32_t end_ = 0;
};

} // namespace assetgen::music
