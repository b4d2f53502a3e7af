// Composing: motifs in scale steps, varied and fitted to each bar's chord; bass, chords and drums follow the
// section's energy; tempo eases in the bridge and slows at the end.
#include "composer.h"

#include "base/random_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace assetgen::music {
namespace {

// Every time here is in absolute ticks: a beat is 480 ticks and a bar is four beats, so 1920
// ticks.
constexpr std::uint32_t kBeat = kTicksPerQuarter;
constexpr std::uint32_t kBar = 4 * kBeat;
// Channel numbers of the parts; the drums use kDrumChannel from score.h.
constexpr std::uint8_t kLead = 0, kHarmony = 1, kBass = 2, kPad = 3, kCounter = 4;

// Semitones above the tonic for each scale degree; the minor scale is the natural minor.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// A note of a motif: when (in eighths from the motif's start), how long, and its height in scale steps.
struct MotifNote {
    int start, length, step;
};
using Motif = std::vector<MotifNote>; // two bars: 16 eighths

// One Composer makes one piece. Every random choice comes from a single generator seeded by the
// style, so the order of the Rand calls decides the whole piece: moving or adding a call changes
// every later note.
class Composer {
public:
    explicit Composer(const PieceStyle& style) : style_(style), random_(style.seed) {}

    // Sections are laid end to end, each starting at the sum of the earlier sections' bars times
    // 1920. For example, Bastille's 4-bar intro puts the first A section at tick 7680. Tempo is
    // emitted before the notes, but Build sorts by tick, so the emission order does not matter.
    Score Run() {
        SetUp();
        std::uint32_t tick = 0;
        for (std::size_t i = 0; i < style_.sections.size(); ++i) {
            const Section& s = style_.sections[i];
            const bool last = i + 1 == style_.sections.size();
            TempoFor(s, tick, last);
            PlaySection(s, tick, last);
            tick += static_cast<std::uint32_t>(s.bars) * kBar;
        }
        // score_ is moved out, so a Composer serves a single Run, as Compose uses it.
        return std::move(score_);
    }

private:
    int Rand(int bound) { return random_.Below(bound); }

    // Programs and mixer settings all go at tick 0. The lead's program is left to PlaySection
    // because it can change per section. Controllers 7, 10 and 91 are the MIDI volume, pan and
    // reverb depth.
    void SetUp() {
        score_.Program(kHarmony, style_.harmonyProgram);
        score_.Program(kBass, style_.bassProgram);
        score_.Program(kPad, style_.padProgram);
        score_.Program(kCounter, style_.fanfare ? 60 : 71); // French horn or clarinet answers the tune
        const std::pair<std::uint8_t, std::array<int, 3>> mix[] = {
            // channel, volume, pan, reverb
            {kLead, {110, 64, 50}}, {kHarmony, {80, 40, 60}}, {kBass, {100, 64, 30}},
            {kPad, {70, 88, 80}},   {kCounter, {78, 90, 60}}, {kDrumChannel, {95, 64, 40}},
        };
        for (const auto& [channel, v] : mix) {
            score_.Control(channel, 0, 7, v[0]);
            score_.Control(channel, 0, 10, v[1]);
            score_.Control(channel, 0, 91, v[2]);
        }
    }

    // Each section sets its own tempo at its first tick, so the bridge's 94% lasts only for that
    // section. In the last section, eight more changes fall on the last eight beats; at 116 bpm
    // they run from 116×0.955 ≈ 110.8 down to 116×0.64 ≈ 74.2.
    void TempoFor(const Section& s, std::uint32_t tick, bool last) {
        const double bpm = s.theme == 'C' ? style_.bpm * 0.94 : style_.bpm;
        score_.Tempo(tick, bpm);
        if (last) // a ritardando over the last two bars, beat by beat
            for (int b = 0; b < 8; ++b)
                score_.Tempo(tick + static_cast<std::uint32_t>(s.bars) * kBar - (8 - b) * kBeat,
                             bpm * (1 - 0.045 * (b + 1)));
    }

    // The scale step `step` (0 the tonic, 7 an octave up) as a key number.
    int Key(int step, int transpose = 0) const {
        const auto& scale = style_.minor ? kMinor : kMajor;
        // This is floor division by 7 for negative steps too. Step -1 gives octave -1 and index 6,
        // which in major is tonic − 12 + 11, a semitone below the tonic. Step 9 gives octave 1 and
        // index 2, which is tonic + 16.
        const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
        return style_.tonic + transpose + 12 * octave + scale[static_cast<std::size_t>(step - 7 * octave)];
    }

    // Tests whether step is the root, third or fifth of the triad on degree root, counted in scale
    // steps, in any octave. The double modulo keeps negative differences in 0–6.
    static bool InChord(int step, int root) {
        const int d = ((step - root) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }

    // Every step is at most one away from a triad note, so the loop returns at d = 0 or 1. The
    // lower neighbour wins a tie: step 1 over root 0 becomes 0, not 2.
    static int NearestChordStep(int step, int root) {
        for (int d = 0; d < 4; ++d) {
            if (InChord(step - d, root))
                return step - d;
            if (InChord(step + d, root))
                return step + d;
        }
        return step;
    }

    // Fills the first 14 eighths with whole rhythm cells. Each note moves from the previous height
    // (40% up a step, 40% down, 10% up three, 10% down two), clamped to steps -2 to 9. A cell that
    // would cross eighth 14 ends the fill, and a held note on the last height takes the rest of
    // the 16 eighths. For example, at 12 a four-eighth cell breaks the loop and the held note
    // lasts 4 eighths.
    Motif NewMotif() {
        // Rhythm cells of one beat or two, in eighths: (offset, length) pairs.
        static const std::vector<std::vector<std::pair<int, int>>> cells = {
            {{0, 2}}, {{0, 1}, {1, 1}}, {{0, 3}, {3, 1}}, {{0, 4}},
            {{1, 1}}, {{0, 1}, {1, 3}}, {{0, 2}, {2, 2}},
        };
        static const std::vector<std::vector<std::pair<int, int>>> fanfareCells = {
            {{0, 1}, {1, 1}}, {{0, 3}, {3, 1}}, {{0, 2}}, {{0, 4}}, {{0, 1}, {1, 1}, {2, 2}},
        };
        const auto& pool = style_.fanfare ? fanfareCells : cells;
        Motif m;
        int at = 0, step = 2 + Rand(3);
        while (at < 14) {
            const auto& cell = pool[static_cast<std::size_t>(Rand(static_cast<int>(pool.size())))];
            int width = 0;
            for (const auto& [off, len] : cell)
                width = std::max(width, off + len);
            if (at + width > 14)
                break;
            for (const auto& [off, len] : cell) {
                const int move = Rand(10);
                step += move < 4 ? 1 : move < 8 ? -1 : move == 8 ? 3 : -2;
                step = std::clamp(step, -2, 9);
                m.push_back({at + off, len, step});
            }
            at += width;
        }
        m.push_back({at, 16 - at, step}); // a held note closes the motif
        return m;
    }

    // A varied repeat: moved by a step or two, and a few notes changed or split.
    Motif Vary(const Motif& m) {
        Motif v;
        const int shift = Rand(3) - 1;
        for (const MotifNote& n : m) {
            MotifNote x = n;
            x.step += shift;
            if (Rand(5) == 0)
                x.step += Rand(2) ? 1 : -1;
            if (x.length == 2 && Rand(4) == 0 && !style_.fanfare) {
                v.push_back({x.start, 1, x.step});
                v.push_back({x.start + 1, 1, x.step + 1});
                continue;
            }
            v.push_back(x);
        }
        return v;
    }

    // The same motif brought to rest on the tonic.
    static Motif Cadence(const Motif& m) {
        Motif c;
        for (const MotifNote& n : m)
            if (n.start < 8)
                c.push_back(n);
        c.push_back({8, 2, c.empty() ? 2 : c.back().step > 3 ? 4 : 2});
        c.push_back({10, 2, 1});
        c.push_back({12, 4, 0});
        return c;
    }

    struct Theme {
        Motif first, second;
    };
    // A letter's two motifs are made on its first use and reused by every later section with that
    // letter. The braced initialiser draws first before second.
    Theme& ThemeOf(char letter) {
        auto it = themes_.find(letter);
        if (it == themes_.end())
            it = themes_.emplace(letter, Theme{NewMotif(), NewMotif()}).first;
        return it->second;
    }

    // Eighths become ticks at 240 each, and the bar a note falls in picks its chord, so the
    // motif's second bar follows the next chord. Notes sound for 90% of their length. Notes on
    // eighths 0, 4, 8 and 12 (beats one and three of each bar) get 10 more velocity, plus a random
    // amount.
    void PlayMotif(const Motif& m, std::uint32_t start, const Section& s, int octaveShift, int velocity,
                   std::uint8_t channel) {
        for (const MotifNote& n : m) {
            // Depends on sectionBar_, which PlaySection sets before it calls Melody.
            const std::size_t bar = static_cast<std::size_t>((start + n.start * kBeat / 2) / kBar);
            const int root = ChordAt(s, bar);
            int step = n.step;
            // Strong beats, long notes and every note of a bugle call sit on the chord.
            if (style_.fanfare || n.start % 4 == 0 || n.length >= 3)
                step = NearestChordStep(step, root);
            const auto at = start + static_cast<std::uint32_t>(n.start) * kBeat / 2;
            const auto len = static_cast<std::uint32_t>(n.length) * kBeat / 2;
            const int accent = n.start % 4 == 0 ? 10 : 0;
            // octaveShift counts whole octaves, so -1 is 12 semitones lower.
            score_.Note(channel, at, len * 9 / 10, Key(step, s.transpose) + 12 * octaveShift,
                        velocity + accent + Rand(8));
        }
    }

    // Bars are counted from the section's first bar, and the progression repeats: with four
    // chords, bar 5 of a section gives chords[1].
    int ChordAt(const Section& s, std::size_t barInPiece) const {
        const std::size_t local = barInPiece - sectionBar_;
        return s.chords[local % s.chords.size()];
    }

    // The melody is laid over the whole section first, then the accompaniment bar by bar. The lead
    // program is sent only when it differs from the last one sent; currentLead_ starts at -1, so
    // the first section always sends it.
    void PlaySection(const Section& s, std::uint32_t start, bool last) {
        sectionBar_ = start / kBar;
        if (s.leadProgram != currentLead_) {
            score_.Program(kLead, s.leadProgram, start);
            currentLead_ = s.leadProgram;
        }
        Melody(s, start, last);
        for (int bar = 0; bar < s.bars; ++bar) {
            const std::uint32_t at = start + static_cast<std::uint32_t>(bar) * kBar;
            const int root = s.chords[static_cast<std::size_t>(bar) % s.chords.size()];
            // At the last bar the index wraps. For example, 16 bars of four chords give chords[0],
            // so the bass leads back to the start of the progression.
            const int next = s.chords[static_cast<std::size_t>(bar + 1) % s.chords.size()];
            const bool finalBar = last && bar == s.bars - 1;
            Harmony(s, at, root, finalBar);
            Bass(s, at, root, next, finalBar);
            Drums(s, at, bar, finalBar);
        }
    }

    // Phrases are two bars long, and an odd last bar gets no tune. Every four phrases run: first,
    // varied first, second, then a cadence. The cadence rests on first at the section's last
    // phrase or anywhere in the piece's last section, and on a varied second otherwise. Velocity
    // rises 12 per energy level, from 72 to 96.
    void Melody(const Section& s, std::uint32_t start, bool last) {
        if (s.theme == 'I' && !style_.fanfare)
            return; // the intro is the band alone
        Theme& t = ThemeOf(s.theme);
        const int phrases = s.bars / 2;
        const int velocity = 72 + 12 * s.energy;
        for (int p = 0; p < phrases; ++p) {
            const std::uint32_t at = start + static_cast<std::uint32_t>(p) * 2 * kBar;
            Motif m;
            switch (p % 4) {
            case 0:
                m = t.first;
                break;
            case 1:
                m = Vary(t.first);
                break;
            case 2:
                m = t.second;
                break;
            default:
                m = Cadence(p + 1 == phrases || last ? t.first : Vary(t.second));
                break;
            }
            if (p >= 4)
                m = Vary(m); // the second half of a long section is a variation of the first
            PlayMotif(m, at, s, 0, velocity, kLead);
            // In full sections the second instrument answers a third below, every other phrase.
            if (s.energy == 2 && p % 2 == 1)
                PlayMotif(Vary(m), at, s, -1, velocity - 20, kCounter);
        }
    }

    // The triad sits a full octave below the tune's steps, at root − 7, − 5 and − 3. With tonic 62
    // in major and root 0, that gives keys 50, 54 and 57.
    void Harmony(const Section& s, std::uint32_t at, int root, bool finalBar) {
        const int chord[3] = {Key(root - 7, s.transpose), Key(root - 5, s.transpose),
                              Key(root - 3, s.transpose)};
        if (finalBar || s.energy == 0) {
            for (const int k : chord)
                score_.Note(kPad, at, kBar, k, finalBar ? 80 : 60);
            if (!finalBar && s.energy == 0) // a slow broken chord over the pad
                for (int i = 0; i < 4; ++i)
                    score_.Note(kHarmony, at + static_cast<std::uint32_t>(i) * kBeat, kBeat * 2,
                                chord[i % 3] + (i == 3 ? 12 : 0), 55 + Rand(10));
            return;
        }
        if (s.energy == 1) {
            for (int half = 0; half < 2; ++half)
                for (const int k : chord)
                    score_.Note(kHarmony, at + static_cast<std::uint32_t>(half) * 2 * kBeat, 2 * kBeat - 40,
                                k, 62 + Rand(8));
            return;
        }
        // Full: chords in a driving rhythm, with the pad holding underneath.
        static const int rhythm[] = {0, 3, 4, 6};
        for (const int e : rhythm)
            for (const int k : chord)
                score_.Note(kHarmony, at + static_cast<std::uint32_t>(e) * kBeat / 2, kBeat / 2, k + 12,
                            66 + Rand(10));
        for (const int k : chord)
            score_.Note(kPad, at, kBar, k, 55);
    }

    // The root sits two octaves below the tune's steps (root − 14). Root − 10 is the fifth above
    // it, and next − 15 is the scale step just below the next chord's root, leading into the next
    // bar.
    void Bass(const Section& s, std::uint32_t at, int root, int next, bool finalBar) {
        const int r = Key(root - 14, s.transpose);
        // The final bar holds the root for the whole bar. A calm bar plays the root and then the
        // fifth, half a bar each.
        if (finalBar || s.energy == 0) {
            score_.Note(kBass, at, finalBar ? kBar : 2 * kBeat, r, 80);
            if (!finalBar)
                score_.Note(kBass, at + 2 * kBeat, 2 * kBeat, Key(root - 10, s.transpose), 70);
            return;
        }
        if (s.energy == 1) {
            const int line[4] = {r, Key(root - 10, s.transpose), r + 12, Key(next - 15, s.transpose)};
            for (int b = 0; b < 4; ++b)
                score_.Note(kBass, at + static_cast<std::uint32_t>(b) * kBeat, kBeat - 30, line[b],
                            88 - 6 * (b % 2));
            return;
        }
        // Full energy plays eight eighths of root, the fourth an octave up and the last the
        // approach note to the next chord. They are louder on the beat (96) than off it (80).
        for (int e = 0; e < 8; ++e) {
            const int key = e == 7 ? Key(next - 15, s.transpose) : e % 4 == 3 ? r + 12 : r;
            score_.Note(kBass, at + static_cast<std::uint32_t>(e) * kBeat / 2, kBeat / 2 - 20, key,
                        e % 2 ? 80 : 96);
        }
    }

    // Every drum hit lasts a sixteenth, 120 ticks.
    void Hit(std::uint32_t at, int drum, int velocity) {
        score_.Note(kDrumChannel, at, kBeat / 4, drum, velocity);
    }

    void Drums(const Section& s, std::uint32_t at, int bar, bool finalBar) {
        // General MIDI percussion key numbers for the drum channel.
        enum {
            Kick = 36,
            Stick = 37,
            Snare = 38,
            Hat = 42,
            Pedal = 44,
            Open = 46,
            Crash = 49,
            Ride = 51,
            TomLow = 45,
            TomMid = 47,
            TomHigh = 50,
            FloorTom = 41
        };
        const DrumStyle d = style_.drums;
        if (d == DrumStyle::None)
            return;
        if (bar == 0 && s.energy > 0)
            Hit(at, Crash, 90);
        if (finalBar) {
            Hit(at, Crash, 110);
            Hit(at, Kick, 110);
            // Sixteenths over three beats rise in velocity from 50 to 95: t runs from 0 to 1320,
            // so the last hit gets 50 + 1320×50/1440 = 95.
            if (d == DrumStyle::March || d == DrumStyle::Fanfare) // a snare roll into the last beat
                for (std::uint32_t t = 0; t < 3 * kBeat; t += kBeat / 4)
                    Hit(at + t, Snare, 50 + static_cast<int>(t * 50 / (3 * kBeat)));
            Hit(at + 3 * kBeat, Kick, 120);
            Hit(at + 3 * kBeat, Crash, 120);
            return;
        }
        // A fill comes only in the last bar of a section that is not calm. The piece's final bar
        // has already returned above, so it never gets one.
        const bool fill = bar == s.bars - 1 && s.energy > 0;
        const std::uint32_t e8 = kBeat / 2, e16 = kBeat / 4;
        // The lift is 0, 8 or 16 by energy.
        const int lift = 8 * s.energy;
        switch (d) {
        case DrumStyle::March:
            Hit(at, Kick, 90 + lift);
            Hit(at + 2 * kBeat, Kick, 80 + lift);
            for (int i = 0; i < 8; ++i)
                if (s.energy > 0 || i % 2 == 0)
                    Hit(at + static_cast<std::uint32_t>(i) * e8, Snare, (i % 2 ? 55 : 75) + lift + Rand(8));
            // These are the second and fourth sixteenths of beat four, between the snare's
            // eighths.
            if (s.energy == 2) // the rudiment's sixteenths on the last beat
                Hit(at + 3 * kBeat + e16, Snare, 60), Hit(at + 3 * kBeat + 3 * e16, Snare, 60);
            break;
        case DrumStyle::Rock:
            Hit(at, Kick, 100);
            Hit(at + 2 * kBeat + e8, Kick, 85);
            Hit(at + 2 * kBeat, Kick, 95);
            Hit(at + kBeat, Snare, 90 + lift);
            Hit(at + 3 * kBeat, Snare, 95 + lift);
            for (int i = 0; i < 8; ++i)
                Hit(at + static_cast<std::uint32_t>(i) * e8, s.energy == 2 && i == 7 ? Open : Hat,
                    60 + (i % 2 ? 0 : 15));
            break;
        case DrumStyle::Soft:
            Hit(at, Kick, 60);
            for (int i = 0; i < 4; ++i)
                Hit(at + static_cast<std::uint32_t>(i) * kBeat, s.energy ? Ride : Pedal, 45 + Rand(10));
            if (s.energy > 0)
                Hit(at + kBeat, Stick, 50), Hit(at + 3 * kBeat, Stick, 55);
            break;
        case DrumStyle::Fanfare:
            Hit(at, FloorTom, 100);
            Hit(at + 2 * kBeat, FloorTom, 85);
            Hit(at + kBeat, Snare, 70), Hit(at + kBeat + e8, Snare, 60), Hit(at + 3 * kBeat, Snare, 80);
            break;
        case DrumStyle::None:
            break;
        }
        // Sixteenths from beat three run two high toms, two mid, two low, then two snares, rising
        // from 70 to 98. They play on top of the bar's groove.
        if (fill) {
            static const int toms[] = {TomHigh, TomHigh, TomMid, TomMid, TomLow, TomLow, Snare, Snare};
            for (int i = 0; i < 8; ++i)
                Hit(at + 2 * kBeat + static_cast<std::uint32_t>(i) * e16, toms[i], 70 + 4 * i);
        }
    }

    // Held by reference, so the style must outlive the Composer, as it does in Compose.
    const PieceStyle& style_;
    corvane::SeededRandom random_;
    Score score_;
    std::map<char, Theme> themes_;
    // First bar of the current section counted from the start of the piece; PlaySection writes it
    // and ChordAt reads it.
    std::size_t sectionBar_ = 0;
    int currentLead_ = -1;
};

} // namespace

Score Compose(const PieceStyle& style) {
    return Composer(style).Run();
}

} // namespace assetgen::music
