// The wall clock is injected so that tests and replays are deterministic.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace corvane {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970, as the game's time stamps store them.
    virtual std::uint32_t Now() = 0;
};

class SystemClock final : public Clock {
public:
    std::uint32_t Now() override { return static_cast<std::uint32_t>(std::time(nullptr)); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::uint32_t now) : now_(now) {}
    std::uint32_t Now() override { return now_; }
    void Set(std::uint32_t now) { now_ = now; }

private:
    std::uint32_t now_;
};

// Milliseconds for time guards (the path search's); injected so tests can let time run out.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::uint64_t Milliseconds() = 0;
};

class SteadyTicks final : public TickSource {
public:
    std::uint64_t Milliseconds() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
};

} // namespace corvane
