/*
 * Counts open connections in total and per address to decide admission. It keeps pointers to each
 * connection's socket and times so that one periodic sweep can close stale ones. A caller calls
 * Admit, then Add, and finally Remove with the same address. The pointed-to objects must outlive
 * their entry.
 */
#include "server/net/connection_registry.h"

namespace corvane::server {

bool ConnectionRegistry::Admit(const std::string& address, int maxTotal, int maxPerAddress) const {
    if (static_cast<int>(open_.size()) >= maxTotal)
        return false;
    const auto it = perAddress_.find(address);
    // An address without an entry has no open connections yet.
    return it == perAddress_.end() || it->second < maxPerAddress;
}

void ConnectionRegistry::Add(std::uint64_t number, const std::string& address, asio::ip::tcp::socket* socket,
                             ConnectionTimes* times) {
    open_[number] = {socket, times};
    ++perAddress_[address];
}

void ConnectionRegistry::Remove(std::uint64_t number, const std::string& address) {
    open_.erase(number);
    // Counts that reach zero are erased, so the map holds only addresses that still have
    // connections.
    if (auto it = perAddress_.find(address); it != perAddress_.end() && --it->second <= 0)
        perAddress_.erase(it);
}

int ConnectionRegistry::Sweep(std::chrono::seconds idle, std::chrono::seconds busy) {
    const auto now = std::chrono::steady_clock::now();
    int closed = 0;
    for (auto& [number, open] : open_) {
        // Busy and idle exclude each other. A busy connection is measured from busySince against
        // busy, and an idle one from lastRequest against idle.
        const bool tooSlow = open.times->busy && now - open.times->busySince > busy;
        const bool tooIdle = !open.times->busy && now - open.times->lastRequest > idle;
        // An entry whose socket is already closed but not yet removed is neither closed again nor
        // counted.
        if ((tooSlow || tooIdle) && open.socket->is_open()) {
            asio::error_code ignored;
            open.socket->close(ignored); // the connection's coroutine sees the error and ends
            ++closed;
        }
    }
    return closed;
}

void ConnectionRegistry::CloseAll() {
    for (auto& [number, open] : open_) {
        asio::error_code ignored;
        open.socket->close(ignored);
    }
}

} // namespace corvane::server
