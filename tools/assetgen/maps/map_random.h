// Seeded randomness for the battlefield generator. Its sequence is fixed by this file alone (no standard
// library distributions), so the shipped maps come out byte for byte the same on every build.
#pragma once

#include "base/random_source.h"

#include <cstdint>

namespace assetgen::maps {

inline constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

// The splitmix64 finaliser: every input bit reaches every output bit.
constexpr std::uint64_t Scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A hash of a seed and up to three coordinates, for lattice noise.
constexpr std::uint64_t HashOf(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0,
                               std::uint64_t c = 0) {
    std::uint64_t h = Scramble(seed + kGolden);
    h = Scramble(h ^ (a + kGolden));
    h = Scramble(h ^ (b + 2 * kGolden));
    return Scramble(h ^ (c + 3 * kGolden));
}

class MapRandom final : public corvane::RandomSource {
public:
    explicit MapRandom(std::uint64_t seed) : state_(Scramble(seed)) {}

    std::uint64_t Next() {
        state_ += kGolden;
        return Scramble(state_);
    }
    // Uniform in [0, bound) by multiply-shift; the bias is far below anything a map could show.
    int Below(int bound) override {
        return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

} // namespace assetgen::maps
