// The synthesis helpers of synth.h.
#include "synth.h"

#include <algorithm>

namespace assetgen::sounds {

// Works out the coefficients for the filter's kind at the new frequency. The frequency is held to
// between 10 Hz and 0.45 × kRate (9922.5 Hz), which keeps w below Nyquist. For example, 800 Hz
// with q 3 gives w ≈ 2π·800/22050 ≈ 0.228 and alpha ≈ sin(0.228)/6 ≈ 0.038.
void Biquad::Tune(double frequency) {
    const double w = kTwoPi * std::clamp(frequency, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q_), c = std::cos(w);
    double b0, b1, b2;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
    // Band-pass uses the form whose peak gain is 1 at the centre frequency, with b0 = alpha and b2
    // = -alpha.
    default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    // Everything is divided by a0 so that Process can treat a0 as 1. The sample history is not
    // reset, so retuning every sample moves the filter without a jump.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

// Direct form I: the output uses the two previous inputs and outputs, and then the history shifts
// by one sample.
double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

// Adds into out without growing it, so a ping that starts past the end writes nothing. The loop
// ends once the envelope is below 1e-4, but only after the first 10 ms, because the attack starts
// at 0. With decay 0.1, that is about 0.002 + 0.1·ln(10⁴) ≈ 0.92 s.
void AddPing(Samples& out, double start, double frequency, double amplitude, double decay) {
    const std::size_t from = SampleCount(start);
    for (std::size_t i = from; i < out.size(); ++i) {
        const double t = static_cast<double>(i - from) / kRate;
        const double env = AttackDecay(t, 0.002, decay);
        if (env < 1e-4 && t > 0.01)
            break;
        out[i] += amplitude * env * std::sin(kTwoPi * frequency * t);
    }
}

// Each later partial is 0.6 times as loud and dies 0.7 times as fast as the one before it. A
// partial at or above 0.45 × kRate is skipped, but it still scales the ones after it. With base
// 1000 Hz, the 13.34 partial (13340 Hz) is dropped.
void AddMetalHit(Samples& out, double start, double base, double amplitude, double decay) {
    static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93, 13.34};
    double a = amplitude;
    double d = decay;
    for (const double r : kRatios) {
        if (base * r < kRate * 0.45)
            AddPing(out, start, base * r, a, d);
        a *= 0.6;
        d *= 0.7;
    }
}

// The note runs length + 0.08 s, the last 80 ms being its release. On top of the 30 ms swell, the
// level droops linearly to 0.75 by t = length.
void AddBrassNote(Samples& out, double start, double length, double frequency, double amplitude) {
    const std::size_t from = SampleCount(start);
    const std::size_t count = SampleCount(length + 0.08);
    for (std::size_t n = 0; n < count && from + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double env = Swell(t, 0.03, 0.08, length + 0.08) * (1 - 0.25 * std::min(1.0, t / length));
        // Louder is brighter: the upper harmonics come in with the attack.
        const double bright = 0.35 + 0.5 * env;
        // A ±0.4% vibrato at 5.5 Hz that fades in over the first third of a second.
        const double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3);
        double v = 0;
        // Harmonic k is weighted bright^(k-1)/k, up to 12 harmonics below 0.45 × kRate. At full
        // envelope, bright = 0.85 and the third harmonic gets 0.85²/3 ≈ 0.24. At silence, bright =
        // 0.35 and it gets 0.35²/3 ≈ 0.04.
        for (int k = 1; k <= 12 && frequency * k < kRate * 0.45; ++k)
            v += std::pow(bright, k - 1) / k * std::sin(kTwoPi * frequency * vibrato * k * t);
        out[from + n] += amplitude * env * v;
    }
}

// Pitch, formants and loudness are asked for at every sample. Harmonic k keeps its own phase
// accumulator, so a gliding pitch changes frequency without phase jumps. Each harmonic's gain is
// divided by √k.
void AddVoice(Samples& out, double start, double length, const VoiceShape& shape, std::uint32_t seed) {
    const std::size_t from = SampleCount(start);
    const std::size_t count = SampleCount(length);
    Noise noise(seed);
    // Index 0 is never used, so at most 63 harmonics sound, and fewer when 63·f0 is above 0.45 ×
    // kRate.
    std::vector<double> phase(64, 0.0);
    Biquad breathA(Biquad::Kind::BandPass, 800, 3), breathB(Biquad::Kind::BandPass, 1800, 4);
    for (std::size_t n = 0; n < count && from + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double f0 = shape.pitch(t);
        const auto formants = shape.formants(t);
        double v = 0;
        for (std::size_t k = 1; k < phase.size() && f0 * static_cast<double>(k) < kRate * 0.45; ++k) {
            const double f = f0 * static_cast<double>(k);
            double gain = 0.02 * std::exp(-f / 1500); // the glottal floor between formants, falling off
            for (const Formant& fm : formants) {
                // x is the harmonic's distance from the formant in bandwidths. One bandwidth away
                // the formant adds half its gain: a 600 Hz harmonic against a 700 Hz formant of
                // bandwidth 100 has x = -1.
                const double x = (f - fm.frequency) / fm.bandwidth;
                gain += fm.gain / (1 + x * x);
            }
            phase[k] += kTwoPi * f / kRate;
            v += gain / std::sqrt(static_cast<double>(k)) * std::sin(phase[k]);
        }
        // The breath needs at least two formants. The two band-pass filters are built once before
        // the loop and retuned each sample, so their history carries across samples.
        if (shape.breath > 0 && formants.size() >= 2) {
            breathA.Tune(formants[0].frequency);
            breathB.Tune(formants[1].frequency);
            const double w = noise.Next();
            v += shape.breath * (breathA.Process(w) + breathB.Process(w));
        }
        out[from + n] += shape.loudness(t) * v;
    }
}

// Adds in from the sample at start onward. Whatever would fall past the end of out is dropped,
// because out never grows.
void Mix(Samples& out, const Samples& in, double start, double gain) {
    const std::size_t from = SampleCount(start);
    for (std::size_t i = 0; i < in.size() && from + i < out.size(); ++i)
        out[from + i] += gain * in[i];
}

} // namespace assetgen::sounds
