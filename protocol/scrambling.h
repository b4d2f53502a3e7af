// The byte offset the client adds to everything it sends after its greeting. It keeps casual eyes off
// the wire and nothing more: it is not encryption, and the server trusts nothing because of it.
#pragma once

#include <cstdint>
#include <span>

namespace corvane {

// Shared by client and server. The greeting carries a number n that is never equal to it, so the
// offset n ^ mask is never 0.
inline constexpr std::uint8_t kScrambleMask = 0xA7;

constexpr std::uint8_t SendOffset(std::uint8_t greetingNumber) {
    return static_cast<std::uint8_t>(greetingNumber ^ kScrambleMask);
}

inline void Scramble(std::span<std::uint8_t> bytes, std::uint8_t offset) {
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b + offset);
}
inline void Unscramble(std::span<std::uint8_t> bytes, std::uint8_t offset) {
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b - offset);
}

} // namespace corvane
