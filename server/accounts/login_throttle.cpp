/*
 * Counts failed logins per key, with times in seconds supplied by the caller. Failed locks a key
 * once failuresAllowed failures fall in one window, and WaitFor reports the lock until it ends. A
 * full map is pruned of keys whose lock and window have both ended, and cleared entirely if that
 * frees no room.
 */
#include "server/accounts/login_throttle.h"

namespace corvane::server {

std::int64_t LoginThrottle::WaitFor(const std::string& key, std::int64_t now) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.lockedUntil <= now)
        return 0;
    return it->second.lockedUntil - now;
}

void LoginThrottle::Failed(const std::string& key, std::int64_t now) {
    if (entries_.size() >= settings_.maxEntries && !entries_.contains(key))
        Prune(now);
    Entry& e = entries_[key];
    if (now - e.firstFailure > settings_.windowSeconds) {
        e.failures = 0;
        e.firstFailure = now;
    }
    // With the defaults, the fifth failure within 900 seconds locks the key until now + 300 and
    // restarts the count, so the next failure counts as 1.
    if (++e.failures >= settings_.failuresAllowed) {
        e.lockedUntil = now + settings_.lockSeconds;
        e.failures = 0;
        e.firstFailure = now;
    }
}

void LoginThrottle::Prune(std::int64_t now) {
    std::erase_if(entries_, [&](const auto& kv) {
        return kv.second.lockedUntil <= now && now - kv.second.firstFailure > settings_.windowSeconds;
    });
    // Still full (an attack from very many keys): forget everything rather than grow without bound.
    if (entries_.size() >= settings_.maxEntries)
        entries_.clear();
}

} // namespace corvane::server
