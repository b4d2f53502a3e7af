// The wave writer: "RIFF" "WAVE", a 16-byte "fmt " chunk for PCM, then "data".
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen::sounds {
namespace {

// Writes the least significant byte first, as the wave format requires.
void PutU32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

} // namespace

// The samples come by value, so fading and scaling never touch the caller's vector. The fade is
// min(88, size/2) samples at 22050 Hz. Capping it at half the length keeps the two ramps from
// overlapping on very short sounds.
void WriteWave(const std::string& path, Samples samples) {
    const std::size_t fade = std::min(SampleCount(0.004), samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
    double peak = 0;
    for (const double s : samples)
        peak = std::max(peak, std::abs(s));
    // A zero peak would make the gain infinite, so a silent sound throws instead of being written.
    if (peak <= 0)
        throw std::runtime_error(path + ": the generated sound is silent");
    const double gain = kPeak / peak;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two bytes per sample. The RIFF size, 36 + data, counts everything after the first 8 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, kRate);
    // Byte rate and block align for 16-bit mono: 2 bytes a frame.
    PutU32(out, kRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (const double s : samples)
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * gain * 32767))));
    // The stream state is checked once, after every write, so it also catches a file that never
    // opened.
    if (!out)
        throw std::runtime_error(path + ": cannot be written");
}

} // namespace assetgen::sounds
