// Slows down password guessing: after a few failed logins for one account or from one address, further
// attempts there are refused for a while. Bounded: the oldest entries go when the table is full.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace corvane::server {

struct ThrottleSettings {
    int failuresAllowed = 5;          // within the window
    std::int64_t windowSeconds = 900; // failures older than this are forgotten
    std::int64_t lockSeconds = 300;   // how long a key stays locked after too many failures
    std::size_t maxEntries = 100000;
};

class LoginThrottle {
public:
    explicit LoginThrottle(ThrottleSettings settings = {}) : settings_(settings) {}

    // Seconds until the key may try again; 0 when it may now.
    std::int64_t WaitFor(const std::string& key, std::int64_t now) const;
    void Failed(const std::string& key, std::int64_t now);
    void Succeeded(const std::string& key) { entries_.erase(key); }
    std::size_t Entries() const { return entries_.size(); }

private:
    struct Entry {
        int failures = 0;
        std::int64_t firstFailure = 0;
        std::int64_t lockedUntil = 0;
    };
    ThrottleSettings settings_;
    std::unordered_map<std::string, Entry> entries_;
    void Prune(std::int64_t now);
};

} // namespace corvane::server
