/*
 * Wraps libsodium's argon2id password-string functions. HashPassword produces a self-describing
 * hash text, VerifyPassword checks a password against it, and NeedsRehash compares the cost stored
 * in it with the given cost. Each function runs EnsureSodium first.
 */
#include "server/accounts/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace corvane::server {

namespace {
void EnsureSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

PasswordCost InteractiveCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
PasswordCost TestCost() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::string HashPassword(std::string_view password, PasswordCost cost) {
    EnsureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.operations, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // out holds the NUL-terminated text written by libsodium; the returned std::string takes it up
    // to that terminator.
    return out;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
    EnsureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool NeedsRehash(const std::string& hash, PasswordCost cost) {
    EnsureSodium();
    // libsodium returns 1 for a different cost and -1 for a text it cannot read, so both count as
    // needing a new hash.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), cost.operations, cost.memoryBytes) != 0;
}

} // namespace corvane::server
