// Every open connection with its deadlines, watched by one sweeper for the whole server instead of a
// timer per connection: ten thousand idle players cost no more than their sockets and buffers.
#pragma once

#include <asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace corvane::server {

struct ConnectionTimes {
    std::chrono::steady_clock::time_point lastRequest;
    std::chrono::steady_clock::time_point busySince; // a request half arrived, or a reply being written
    bool busy = false;
};

class ConnectionRegistry {
public:
    // False when the limits do not allow another connection from this address.
    bool Admit(const std::string& address, int maxTotal, int maxPerAddress) const;
    void Add(std::uint64_t number, const std::string& address, asio::ip::tcp::socket* socket,
             ConnectionTimes* times);
    void Remove(std::uint64_t number, const std::string& address);
    // Closes connections idle or busy for too long; returns how many.
    int Sweep(std::chrono::seconds idle, std::chrono::seconds busy);
    std::size_t Count() const { return open_.size(); }
    void CloseAll();

private:
    struct Open {
        asio::ip::tcp::socket* socket;
        ConnectionTimes* times;
    };
    std::unordered_map<std::uint64_t, Open> open_;
    std::unordered_map<std::string, int> perAddress_;
};

} // namespace corvane::server
