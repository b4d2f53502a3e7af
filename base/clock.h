// The wall clock is injected so that tests and replays are deterministic.
#pragma once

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

} // namespace corvane
