// A client for tests and benchmarks that speaks to a real corvanet-server as the game client does:
// plain lines before the greeting, scrambled ones after it, records, and the game stream. Blocking, with
// a read timeout, so a test that waits for an answer that never comes fails instead of hanging.
#pragma once

#include "game/model/corvane95_doc.h"
#include "protocol/integrity.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::server {

class ScriptedClient {
public:
    explicit ScriptedClient(std::uint16_t port, int readTimeoutSeconds = 10);

    void Send(std::string_view line); // adds CR LF
    void SendBytes(std::span<const std::uint8_t> bytes);
    // One reply line (Windows-1252 as sent); throws std::runtime_error when the server closed or went silent.
    std::string ReadLine();
    std::vector<std::string> ReadUntilEnd(); // lines up to "[END]", without it
    std::vector<std::uint8_t> ReadBytes(std::size_t count);
    void ReadGame(CCorvane95Doc& doc);         // the game stream after "GETGAME"'s "OK"
    std::vector<std::uint8_t> ReadGameBytes(); // the same stream as it came, read to its end
    // Whether the server has closed the connection (waits up to the read timeout).
    bool ClosedByServer();

    // The steps of a login, as the client takes them.
    void Sync(const IntegrityKey& key = ParseIntegrityKey(kDefaultIntegrityKeyHex));
    std::string Hello(std::string_view version = "Corvane Version 1.81i", int number = 42);
    // Greets, logs in and registers when the alias is unknown; returns the last reply.
    std::string LogIn(std::string_view alias, std::string_view password);
    std::string Request(std::string_view line) {
        Send(line);
        return ReadLine();
    }

private:
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    bool scrambled_ = false;
    std::uint8_t offset_ = 0;
    bool Fill();
};

} // namespace corvane::server
