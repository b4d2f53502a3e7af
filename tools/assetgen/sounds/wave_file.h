// Writes generated sounds as 16-bit PCM mono wave files, peak-normalised to about -1 dBFS.
#pragma once

#include "synth.h"

#include <string>

namespace assetgen::sounds {

inline constexpr double kPeak = 0.891; // -1 dBFS

// Scales the sound so its peak is kPeak, fades its ends by a few milliseconds so it neither starts nor
// stops with a click, and writes it at kRate.
void WriteWave(const std::string& path, Samples samples);

} // namespace assetgen::sounds
