// Small building blocks for the generated sounds: seeded noise, envelopes, resonant filters and an additive
// voice whose harmonics are shaped by formants. Everything is computed in doubles at kRate samples a second.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace assetgen::sounds {

inline constexpr int kRate = 22050;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

inline std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// White noise in [-1, 1) from a fixed seed: the same sound at every build.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double Uniform(double lo, double hi) { return lo + (Next() + 1) * 0.5 * (hi - lo); }

private:
    std::uint32_t state_;
};

// A two-pole filter (the usual cookbook forms); the frequency may be changed from sample to sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double frequency, double q) : kind_(kind), q_(q) { Tune(frequency); }
    void Tune(double frequency);
    double Process(double x);

private:
    Kind kind_;
    double q_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises linearly over `attack` seconds, then falls exponentially with time constant `decay`.
inline double AttackDecay(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, and falls over `release` seconds before `length`.
inline double Swell(double t, double attack, double release, double length) {
    if (t < 0 || t > length)
        return 0;
    return std::min({1.0, t / attack, (length - t) / release});
}

// One struck partial: a sine at `frequency` that starts at `start` and dies away.
void AddPing(Samples& out, double start, double frequency, double amplitude, double decay);

// A struck metal object: inharmonic partials over `base`.
void AddMetalHit(Samples& out, double start, double base, double amplitude, double decay);

// A brass-like note: harmonics whose brightness follows the loudness.
void AddBrassNote(Samples& out, double start, double length, double frequency, double amplitude);

// A formant peak of the additive voice.
struct Formant {
    double frequency, bandwidth, gain;
};

// An additive voice: pitch, loudness and formants may change over time (t in seconds from `start`).
struct VoiceShape {
    std::function<double(double)> pitch;
    std::function<double(double)> loudness;
    std::function<std::vector<Formant>(double)> formants;
    double breath = 0; // noise through the formants, for breathy sounds
};
void AddVoice(Samples& out, double start, double length, const VoiceShape& shape, std::uint32_t seed);

// Mixes `in` into `out` from `start` seconds on, scaled.
void Mix(Samples& out, const Samples& in, double start, double gain = 1.0);

} // namespace assetgen::sounds
