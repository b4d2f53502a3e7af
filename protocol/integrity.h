// The integrity exchange: the server sends a fresh challenge, the client answers with a keyed hash of
// the challenge and its unit-type table, so a server can tell a client whose rules tables were altered.
// The key is a setting on both sides (a server operator can change it together with his clients').
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::size_t kIntegrityKeyBytes = 32;
inline constexpr std::size_t kChallengeBytes = 16;
inline constexpr std::size_t kCheckValueBytes = 16;
using IntegrityKey = std::array<std::uint8_t, kIntegrityKeyBytes>;
using Challenge = std::array<std::uint8_t, kChallengeBytes>;

// The key shipped with the game; 64 hexadecimal digits.
inline constexpr std::string_view kDefaultIntegrityKeyHex =
    "6f3a9c1d52e847b0a1c9d3e5f7082b4d6e8f90a1b2c3d4e5f60718293a4b5c6d";

// Throws std::invalid_argument unless the text is 64 hexadecimal digits.
IntegrityKey ParseIntegrityKey(std::string_view hex);

Challenge NewChallenge();                              // from the system's random source
std::string ChallengeLine(const Challenge& challenge); // "SYNC " and the challenge in lower-case hex
// The challenge of a "SYNC ..." line; nullopt when it is not one.
std::optional<Challenge> ParseChallengeLine(std::string_view line);

// Lower-case hex of the keyed hash over the challenge and the unit-type table.
std::string CheckValue(const IntegrityKey& key, const Challenge& challenge);
// The client's answer: "SENDSYNC " and the check value.
std::string AnswerLine(const IntegrityKey& key, const Challenge& challenge);
// Whether an answer line carries the right check value (compared in constant time).
bool AnswerIsRight(const IntegrityKey& key, const Challenge& challenge, std::string_view answerLine);

std::string ToHex(const std::uint8_t* bytes, std::size_t size);

} // namespace corvane
