/*
 * Builds and checks the lines of the integrity exchange. NewChallenge draws 16 random bytes, which
 * ChallengeLine writes as "SYNC " plus 32 lower-case hex digits and ParseChallengeLine reads back.
 * CheckValue hashes the challenge and the unit-type table under the key into 16 bytes; AnswerLine
 * sends them as "SENDSYNC " plus hex, and AnswerIsRight recomputes that line and compares it.
 * ToHex and FromHex are inverses. Every path into libsodium runs EnsureSodium first, directly or
 * through CheckValue.
 */
#include "protocol/integrity.h"

#include "game/model/unit_types.h"

#include <sodium.h>
#include <stdexcept>

namespace corvane {

namespace {

std::optional<std::uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// Accepts exactly 2*N digits in either case, high digit first: "a5" gives 0xA5 (165). A wrong
// length or any non-hex character gives nullopt.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> FromHex(std::string_view hex) {
    if (hex.size() != 2 * N)
        return std::nullopt;
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (!hi || !lo)
            return std::nullopt;
        out[i] = static_cast<std::uint8_t>(*hi << 4 | *lo);
    }
    return out;
}

// sodium_init returns 0 on its first success and 1 when it has already run, so calling it on every
// use is harmless; only a negative result throws.
void EnsureSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

IntegrityKey ParseIntegrityKey(std::string_view hex) {
    const auto key = FromHex<kIntegrityKeyBytes>(hex);
    if (!key)
        throw std::invalid_argument("the integrity key must be 64 hexadecimal digits");
    return *key;
}

std::string ToHex(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

Challenge NewChallenge() {
    EnsureSodium();
    Challenge c{};
    randombytes_buf(c.data(), c.size());
    return c;
}

std::string ChallengeLine(const Challenge& challenge) {
    return "SYNC " + ToHex(challenge.data(), challenge.size());
}

// What follows the five-character prefix must be exactly 32 hex digits, so a trailing space or
// line ending gives nullopt.
std::optional<Challenge> ParseChallengeLine(std::string_view line) {
    if (!line.starts_with("SYNC "))
        return std::nullopt;
    return FromHex<kChallengeBytes>(line.substr(5));
}

std::string CheckValue(const IntegrityKey& key, const Challenge& challenge) {
    EnsureSodium();
    crypto_generichash_state state;
    // A keyed 16-byte BLAKE2b hash. Client and server must feed the challenge and then the rows in
    // this same order, or their check values never match.
    crypto_generichash_init(&state, key.data(), key.size(), kCheckValueBytes);
    crypto_generichash_update(&state, challenge.data(), challenge.size());
    // The table as the rules read it, field by field, so padding never enters the hash.
    for (const UnitType& t : UnitTypeTable) {
        const std::uint8_t row[] = {t.attack, t.airAttack, t.defence, t.range, t.speed, t.picture};
        crypto_generichash_update(&state, row, sizeof row);
    }
    std::array<std::uint8_t, kCheckValueBytes> out{};
    crypto_generichash_final(&state, out.data(), out.size());
    return ToHex(out.data(), out.size());
}

std::string AnswerLine(const IntegrityKey& key, const Challenge& challenge) {
    return "SENDSYNC " + CheckValue(key, challenge);
}

bool AnswerIsRight(const IntegrityKey& key, const Challenge& challenge, std::string_view answerLine) {
    const std::string expected = AnswerLine(key, challenge);
    // sodium_memcmp compares two buffers of one length, so a line of any other length is refused
    // first. The hex is case-sensitive, so an upper-case answer fails.
    if (answerLine.size() != expected.size())
        return false;
    return sodium_memcmp(expected.data(), answerLine.data(), expected.size()) == 0;
}

} // namespace corvane
