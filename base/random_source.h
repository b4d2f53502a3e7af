// Randomness is injected so that tests and replays are deterministic.
#pragma once

#include <cstdint>
#include <random>

namespace corvane {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform value in [0, bound); bound is at least 1.
    virtual int Below(int bound) = 0;
    bool CoinFlip() { return Below(2) == 1; }
};

// The generator for play: a seeded Mersenne twister. The reduction to the bound is our own
// multiply-shift, not a standard distribution, so a seed gives the same game with every standard library.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Below(int bound) override {
        return static_cast<int>((std::uint64_t(engine_()) * static_cast<std::uint64_t>(bound)) >> 32);
    }

private:
    std::mt19937 engine_;
};

} // namespace corvane
