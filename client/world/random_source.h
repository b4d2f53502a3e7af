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

// The generator for play: a seeded Mersenne twister.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Below(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }

private:
    std::mt19937 engine_;
};

} // namespace corvane
