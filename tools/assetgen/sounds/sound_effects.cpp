// Recipes of the wave sounds. Each starts from its own fixed seed, so every build makes the same bytes.
#include "sound_effects.h"

#include <algorithm>

namespace assetgen::sounds {
namespace {

using Kind = Biquad::Kind;

double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Note number to frequency (69 is A at 440 Hz).
double Hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A rumble of noise whose low-pass opens at the start and closes as it dies: the body of every blast.
void AddBlast(Samples& out, double start, double length, double cutoff, double decay, std::uint32_t seed,
              double gain = 1.0) {
    Noise noise(seed);
    Biquad lp(Kind::LowPass, cutoff, 0.8), lp2(Kind::LowPass, cutoff, 0.7);
    const std::size_t from = SampleCount(start);
    for (std::size_t n = 0; n < SampleCount(length) && from + n < out.size(); ++n) {
        const double t = Time(n);
        const double env = AttackDecay(t, 0.004, decay);
        lp.Tune(cutoff * (0.25 + 0.75 * env));
        lp2.Tune(cutoff * (0.25 + 0.75 * env));
        out[from + n] += gain * env * lp2.Process(lp.Process(noise.Next()));
    }
}

// A low sine thump falling in pitch: the weight behind a blast.
void AddThump(Samples& out, double start, double from, double to, double decay, double gain) {
    const std::size_t s = SampleCount(start);
    double phase = 0;
    for (std::size_t n = 0; s + n < out.size(); ++n) {
        const double t = Time(n);
        const double env = AttackDecay(t, 0.003, decay);
        if (t > 0.05 && env < 1e-4)
            break;
        phase += kTwoPi * (to + (from - to) * std::exp(-t / 0.08)) / kRate;
        out[s + n] += gain * env * std::sin(phase);
    }
}

// A sharp crack: band-passed noise that is gone within a tenth of a second.
void AddShot(Samples& out, double start, double gain, std::uint32_t seed) {
    Noise noise(seed);
    Biquad bp(Kind::BandPass, 1400, 0.7);
    const std::size_t from = SampleCount(start);
    for (std::size_t n = 0; n < SampleCount(0.35) && from + n < out.size(); ++n) {
        const double t = Time(n);
        out[from + n] += gain * (AttackDecay(t, 0.0005, 0.018) * bp.Process(noise.Next()) * 3 +
                                 0.4 * AttackDecay(t, 0.002, 0.12) * noise.Next() * 0.3);
    }
    AddThump(out, start, 180, 70, 0.04, gain * 0.5);
}

Samples Explosion() {
    Samples s(SampleCount(2.2));
    AddBlast(s, 0, 2.2, 2600, 0.45, 11);
    AddBlast(s, 0.05, 2.0, 700, 0.7, 12, 1.5);
    AddThump(s, 0, 90, 32, 0.35, 0.9);
    return s;
}

Samples Infantry() {
    Samples s(SampleCount(1.6));
    Noise when(21);
    double t = 0.0;
    for (int i = 0; i < 7; ++i) {
        AddShot(s, t, when.Uniform(0.5, 1.0), 100 + i);
        t += when.Uniform(0.09, 0.26);
    }
    return s;
}

Samples Stationary() {
    Samples s(SampleCount(2.3));
    for (int i = 0; i < 2; ++i) {
        const double at = i * 0.9;
        AddThump(s, at, 120, 38, 0.3, 1.2);
        AddBlast(s, at, 1.3, 1800, 0.25, 30 + i, 0.9);
        AddBlast(s, at + 0.02, 1.4, 400, 0.5, 40 + i, 1.2);
    }
    return s;
}

// An engine: a pulse at the firing rate through a low-pass, with the rate given over time.
void AddEngine(Samples& out, double length, const std::function<double(double)>& rate, double cutoff,
               double roughness, std::uint32_t seed) {
    Noise noise(seed);
    Biquad lp(Kind::LowPass, cutoff, 1.2), lp2(Kind::LowPass, cutoff * 1.5, 0.7);
    double phase = 0;
    for (std::size_t n = 0; n < SampleCount(length) && n < out.size(); ++n) {
        const double t = Time(n);
        phase += rate(t) / kRate;
        const double cycle = phase - std::floor(phase);
        // Each firing is a short burst; the noise gives the uneven bark of a real engine.
        const double pulse = std::exp(-cycle * 7) * (1 + roughness * noise.Next());
        out[n] += Swell(t, 0.15, 0.3, length) * lp2.Process(lp.Process(pulse - 0.14));
    }
}

Samples Army() {
    const double len = 2.0;
    Samples s(SampleCount(len));
    AddEngine(
        s, len, [](double t) { return 28 + 10 * std::min(1.0, t); }, 320, 0.6, 51);
    // The tracks: a clatter of small metal knocks.
    Noise n(52);
    for (double t = 0.1; t < len - 0.2; t += 0.07 + 0.02 * n.Next())
        AddMetalHit(s, t, 1500 + 300 * n.Next(), 0.04, 0.012);
    return s;
}

Samples Navy() {
    const double len = 2.2;
    Samples s(SampleCount(len));
    AddEngine(
        s, len, [](double) { return 9.0; }, 180, 0.3, 61);
    // The bow wave: slowly swelling, band-passed noise.
    Noise noise(62);
    Biquad bp(Kind::BandPass, 500, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] += 0.5 * Swell(t, 0.4, 0.5, len) * (0.6 + 0.4 * std::sin(kTwoPi * 0.7 * t)) *
                bp.Process(noise.Next());
    }
    return s;
}

Samples Airforce() {
    const double len = 2.3;
    Samples s(SampleCount(len));
    Noise noise(71);
    Biquad bp(Kind::BandPass, 1000, 0.9), lp(Kind::LowPass, 600, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // A fly-by: loudest at the middle, the whine falling as the plane passes (Doppler).
        const double x = (t - 1.1) / 0.45;
        const double near = 1 / (1 + x * x);
        const double whine = 1900 - 700 * std::tanh(x);
        bp.Tune(whine * 0.6);
        phase += kTwoPi * whine / kRate;
        const double w = noise.Next();
        s[i] = near * (bp.Process(w) * 1.2 + lp.Process(w) * 0.8 + 0.12 * std::sin(phase)) *
               Swell(t, 0.1, 0.2, len);
    }
    return s;
}

Samples ShipHorn() {
    const double len = 2.2;
    Samples s(SampleCount(len));
    Biquad lp(Kind::LowPass, 900, 0.9);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double env = Swell(t, 0.18, 0.35, 2.0);
        // Two reeds a little apart beat against each other, as a real horn does.
        double v = 0;
        for (const double f : {98.0, 98.6, 123.5})
            for (int k = 1; k < 30; ++k)
                v += std::sin(kTwoPi * f * k * t) / k * (k % 2 ? 1.0 : 0.6);
        s[i] = env * lp.Process(v);
    }
    return s;
}

// Formant sets (frequency, bandwidth, gain) of the animal voices.
std::vector<Formant> Moo(double t) {
    // "mmm" closed, opening to "ooo" and a little "ah" at the peak.
    const double open = std::clamp((t - 0.15) / 0.4, 0.0, 1.0) * (1 - std::clamp((t - 1.2) / 0.4, 0.0, 0.6));
    return {{250 + 350 * open, 90, 1.0}, {800 + 300 * open, 140, 0.5 * open + 0.1}, {2400, 250, 0.08}};
}

Samples Cow() {
    const double len = 1.8;
    Samples s(SampleCount(len));
    VoiceShape shape{
        [](double t) { return 95 + 45 * std::sin(std::numbers::pi * std::min(t / 1.5, 1.0)) - 12 * t; },
        [len](double t) { return Swell(t, 0.12, 0.4, len); }, Moo, 0.15};
    AddVoice(s, 0, len, shape, 81);
    return s;
}

Samples Horse() {
    const double len = 1.5;
    Samples s(SampleCount(len));
    VoiceShape shape{
        // A high whinny falling off, with the fast trill of a horse's voice.
        [](double t) {
            return (900 - 380 * t) * (1 + 0.07 * std::sin(kTwoPi * 13 * t) * std::min(1.0, t * 4));
        },
        [](double t) { return Swell(t, 0.05, 0.5, 1.25) * (0.8 + 0.2 * std::sin(kTwoPi * 13 * t)); },
        [](double t) {
            return std::vector<Formant>{
                {700 - 150 * t, 200, 1.0}, {1700 - 300 * t, 250, 0.6}, {2800, 400, 0.25}};
        },
        0.5};
    AddVoice(s, 0, 1.3, shape, 91);
    // A snort at the end.
    Noise noise(92);
    Biquad bp(Kind::BandPass, 900, 1.2);
    for (std::size_t i = SampleCount(1.25); i < s.size(); ++i)
        s[i] += 0.5 * AttackDecay(Time(i) - 1.25, 0.01, 0.08) * bp.Process(noise.Next());
    return s;
}

Samples Laugh() {
    const double len = 2.0;
    Samples s(SampleCount(len));
    // "Pff": air pushed through the lips.
    Noise noise(101);
    Biquad bp(Kind::BandPass, 1100, 0.8);
    for (std::size_t i = 0; i < SampleCount(0.3); ++i)
        s[i] += 0.7 * AttackDecay(Time(i), 0.01, 0.08) * bp.Process(noise.Next());
    // "Ha ha ha ha": each syllable a breath and a vowel, falling in pitch, mocking.
    for (int k = 0; k < 5; ++k) {
        const double start = 0.45 + k * 0.24;
        const double pitch = 260 - 18 * k;
        VoiceShape ha{[pitch](double t) { return pitch * (1 - 0.15 * t / 0.2); },
                      [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.08); },
                      [](double) {
                          return std::vector<Formant>{{750, 110, 1.0}, {1250, 140, 0.6}, {2600, 250, 0.2}};
                      },
                      0.35};
        AddVoice(s, start, 0.2, ha, 110 + k);
    }
    return s;
}

Samples Fanfare(const std::vector<std::pair<double, std::vector<double>>>& chords, double step, double last,
                double roll) {
    Samples s(SampleCount(step * static_cast<double>(chords.size() - 1) + last + 0.3));
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const double at = step * static_cast<double>(i);
        const double length = i + 1 == chords.size() ? last : step * 0.85;
        for (const double note : chords[i].second)
            AddBrassNote(s, at, length, Hz(note), chords[i].first);
    }
    if (roll > 0) {
        // A snare roll under the last chord and a cymbal to end it.
        Noise noise(131);
        Biquad hp(Kind::HighPass, 1500, 0.7);
        const double from = step * static_cast<double>(chords.size() - 1);
        for (std::size_t i = SampleCount(from); i < s.size(); ++i) {
            const double t = Time(i) - from;
            const double stroke = std::exp(-std::fmod(t, 0.05) / 0.015);
            s[i] += roll * stroke * Swell(t, 0.05, 0.3, last) * hp.Process(noise.Next()) * 0.5;
        }
        AddBlast(s, from, last + 0.3, 9000, 0.5, 132, roll * 0.3);
    }
    return s;
}

Samples Establish() {
    return Fanfare({{0.5, {60, 64}}, {0.5, {64, 67}}, {0.5, {67, 72}}, {0.6, {60, 64, 67, 72}}}, 0.16, 0.8,
                   0);
}

Samples University() {
    return Fanfare(
        {{0.4, {65, 69, 72}}, {0.4, {67, 70, 74}}, {0.4, {69, 72, 77}}, {0.5, {65, 69, 72, 77, 81}}}, 0.3,
        1.1, 0);
}

Samples Conquest() {
    return Fanfare(
        {{0.5, {58, 62}}, {0.5, {58, 62}}, {0.5, {58, 62}}, {0.6, {62, 65}}, {0.6, {58, 62, 65, 70}}}, 0.14,
        1.4, 1.0);
}

Samples Coins() {
    Samples s(SampleCount(1.0));
    Noise n(141);
    double t = 0;
    for (int i = 0; i < 9; ++i) {
        AddMetalHit(s, t, n.Uniform(2200, 3400), n.Uniform(0.5, 1.0), 0.06);
        t += n.Uniform(0.03, 0.1);
    }
    return s;
}

Samples Crush() {
    const double len = 1.4;
    Samples s(SampleCount(len));
    AddBlast(s, 0, len, 900, 0.6, 151, 1.2);
    Noise n(152);
    // Crackles of breaking parts and the groan of bending metal.
    for (double t = 0.02; t < 1.0; t += n.Uniform(0.015, 0.07))
        AddShot(s, t, n.Uniform(0.1, 0.35), static_cast<std::uint32_t>(t * 1000) + 153);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        phase += kTwoPi * (140 - 60 * t + 10 * std::sin(kTwoPi * 6 * t)) / kRate;
        s[i] += 0.25 * Swell(t, 0.1, 0.4, 1.2) * std::tanh(3 * std::sin(phase));
    }
    return s;
}

Samples Click(double frequency, double length, std::uint32_t seed) {
    Samples s(SampleCount(length));
    AddPing(s, 0, frequency, 1.0, 0.018);
    AddPing(s, 0.045, frequency * 1.5, 0.6, 0.015);
    Noise noise(seed);
    for (std::size_t i = 0; i < SampleCount(0.006); ++i)
        s[i] += 0.5 * noise.Next();
    return s;
}

Samples Select() {
    return Click(1250, 0.22, 161);
}

Samples Base() {
    Samples s = Click(700, 0.22, 171);
    AddPing(s, 0, 350, 0.6, 0.04);
    return s;
}

Samples Board() {
    // "Tchich": two short hisses, the second longer.
    Samples s(SampleCount(0.45));
    Noise noise(181);
    Biquad hp(Kind::HighPass, 3000, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] = (AttackDecay(t, 0.003, 0.03) + AttackDecay(t - 0.12, 0.01, 0.09)) * hp.Process(noise.Next());
    }
    return s;
}

Samples Pinpon() {
    Samples s(SampleCount(0.9));
    for (const auto& [at, note] : {std::pair{0.0, 81.0}, std::pair{0.28, 76.0}}) {
        AddPing(s, at, Hz(note), 1.0, 0.25);
        AddPing(s, at, Hz(note) * 2.0, 0.3, 0.12);
        AddPing(s, at, Hz(note) * 3.0, 0.1, 0.07);
    }
    return s;
}

Samples Chime(std::vector<double> notes, double step, double decay, double length) {
    Samples s(SampleCount(length));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = step * static_cast<double>(i);
        AddPing(s, at, Hz(notes[i]), 1.0, decay);
        AddPing(s, at, Hz(notes[i]) * 2.0, 0.35, decay * 0.5);
        AddPing(s, at, Hz(notes[i]) * 3.01, 0.15, decay * 0.3);
    }
    return s;
}

Samples NewMail() {
    return Chime({76, 83, 88}, 0.13, 0.35, 1.2);
}

Samples EndTurn() {
    // A gong: a low metal hit with a long tail and a little shimmer.
    Samples s(SampleCount(1.8));
    AddMetalHit(s, 0, 160, 1.0, 0.6);
    AddMetalHit(s, 0.01, 240, 0.5, 0.5);
    return s;
}

Samples End() {
    // A falling minor line in low brass, ending on a long low chord.
    return Fanfare({{0.5, {67, 63}}, {0.5, {65, 62}}, {0.5, {63, 60}}, {0.5, {55, 60, 63}}}, 0.33, 1.1, 0);
}

Samples Wood() {
    // A saw: two strokes of band-passed noise, the pitch of the rasp rising with the speed of the stroke.
    const double len = 1.4;
    Samples s(SampleCount(len));
    Noise noise(191);
    Biquad bp(Kind::BandPass, 2000, 2.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double speed = std::abs(std::sin(std::numbers::pi * t / 0.6));
        bp.Tune(1200 + 1600 * speed);
        const double teeth = 0.6 + 0.4 * std::sin(kTwoPi * (60 + 80 * speed) * t);
        s[i] = speed * teeth * bp.Process(noise.Next()) * Swell(t, 0.02, 0.15, 1.2);
    }
    return s;
}

Samples Oil() {
    // Bubbles rising through oil: short sines whose pitch climbs as each bubble leaves.
    Samples s(SampleCount(1.4));
    Noise n(201);
    for (double t = 0; t < 1.1; t += n.Uniform(0.05, 0.16)) {
        const double f = n.Uniform(180, 420);
        const std::size_t from = SampleCount(t);
        double phase = 0;
        for (std::size_t i = 0; i < SampleCount(0.12) && from + i < s.size(); ++i) {
            const double u = Time(i);
            phase += kTwoPi * f * (1 + 4 * u) / kRate;
            s[from + i] += AttackDecay(u, 0.004, 0.035) * std::sin(phase);
        }
    }
    // The pump underneath.
    AddEngine(
        s, 1.4, [](double) { return 3.0; }, 120, 0.1, 202);
    return s;
}

Samples Gold() {
    Samples s = Chime({84, 88, 91, 96, 100}, 0.07, 0.3, 1.2);
    Noise n(211);
    for (int i = 0; i < 12; ++i)
        AddPing(s, n.Uniform(0.0, 0.7), n.Uniform(4000, 7000), 0.15, 0.05);
    return s;
}

Samples Iron() {
    Samples s(SampleCount(1.5));
    for (int i = 0; i < 3; ++i) {
        AddMetalHit(s, i * 0.42, 820, 1.0, 0.22);
        AddThump(s, i * 0.42, 200, 90, 0.03, 0.4);
    }
    return s;
}

} // namespace

const std::vector<SoundJob>& SoundJobs() {
    static const std::vector<SoundJob> jobs = {
        {"Select.Wav", Select},
        {"PINPON.WAV", Pinpon},
        {"Pinpon.Wav", Pinpon},
        {"Tchich.Wav", Board},
        {"EXPLOSION.WAV", Explosion},
        {"Infantry.Wav", Infantry},
        {"Stationary.Wav", Stationary},
        {"Army.Wav", Army},
        {"Navy.Wav", Navy},
        {"Airforce.Wav", Airforce},
        {"ETABLIR.WAV", Establish},
        {"CRUSH.WAV", Crush},
        {"FRIC.WAV", Coins},
        {"Vache.Wav", Cow},
        {"Cheval.Wav", Horse},
        {"ShipHorn.Wav", ShipHorn},
        {"Base.Wav", Base},
        {"Wood.Wav", Wood},
        {"Oil.Wav", Oil},
        {"Gold.Wav", Gold},
        {"Iron.Wav", Iron},
        {"UNIVERSITY.WAV", University},
        {"CONQUETE.WAV", Conquest},
        {"PffHaha.Wav", Laugh},
        {"FINTOUR.WAV", EndTurn},
        {"FIN.WAV", End},
        {"NewMail.Wav", NewMail},
    };
    return jobs;
}

} // namespace assetgen::sounds
