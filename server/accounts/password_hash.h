// Passwords are kept only as argon2id hashes (with their salt and cost inside the hash text) and
// checked in constant time. Hashing is deliberately slow: the server runs it off its network thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::server {

struct PasswordCost {
    unsigned long long operations; // argon2id passes
    std::size_t memoryBytes;
};
PasswordCost InteractiveCost(); // the library's recommendation for logins
PasswordCost TestCost();        // the smallest cost, for tests only

std::string HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(const std::string& hash, std::string_view password);
// A hash made with another cost than the current one is replaced at the next good login.
bool NeedsRehash(const std::string& hash, PasswordCost cost);

} // namespace corvane::server
