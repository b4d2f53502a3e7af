/*
 * Implements the test client's side of the wire. Every outgoing line or byte run passes through
 * SendBytes, which scrambles it once Hello has set scrambled_ and offset_. Replies collect in
 * buffer_, with pos_ marking the first unread byte. ReadLine, ReadBytes and ClosedByServer read
 * from that buffer and call Fill only when it runs short. LogIn takes the client's steps in their
 * order: Sync, Hello, LOGIN, and REG when LOGIN answers "NOT FOUND".
 */
#include "server/testing/scripted_client.h"

#include "base/byte_stream.h"
#include "game/formats/game_stream.h"
#include "protocol/scrambling.h"

#include <asio/connect.hpp>
#include <asio/write.hpp>

#include <sys/socket.h>
#include <sys/time.h>

namespace corvane::server {

ScriptedClient::ScriptedClient(std::uint16_t port, int readTimeoutSeconds) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
    timeval tv{readTimeoutSeconds, 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// Works on a copy so the caller's bytes stay unchanged; before Hello, scrambled_ is false and
// everything goes out plain.
void ScriptedClient::SendBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    if (scrambled_)
        Scramble(copy, offset_);
    asio::write(socket_, asio::buffer(copy));
}

void ScriptedClient::Send(std::string_view line) {
    std::vector<std::uint8_t> bytes(line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
    SendBytes(bytes);
}

// Drops consumed bytes first, so buffer_ holds only unread data and pos_ restarts at zero (10
// buffered with pos_ 6 leaves 4). Returns false on any read error or an empty read.
bool ScriptedClient::Fill() {
    if (pos_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    std::uint8_t chunk[4096];
    asio::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0)
        return false;
    buffer_.insert(buffer_.end(), chunk, chunk + n);
    return true;
}

// Scans from pos_ for LF, returning the text before it with one trailing CR removed; a bare "\r\n"
// yields an empty string. When no LF is buffered yet, Fill appends more and the scan restarts from
// the reset pos_.
std::string ScriptedClient::ReadLine() {
    while (true) {
        for (std::size_t i = pos_; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\n') {
                std::string line(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                 buffer_.begin() + static_cast<std::ptrdiff_t>(i));
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                pos_ = i + 1;
                return line;
            }
        }
        if (!Fill())
            throw std::runtime_error("the server sent no line (closed or silent)");
    }
}

// The "[END]" line is consumed but not returned; if it never comes, ReadLine throws.
std::vector<std::string> ScriptedClient::ReadUntilEnd() {
    std::vector<std::string> lines;
    for (std::string l = ReadLine(); l != "[END]"; l = ReadLine())
        lines.push_back(l);
    return lines;
}

// Fills until at least count unread bytes are buffered; a count of 0 returns an empty vector
// without reading.
std::vector<std::uint8_t> ScriptedClient::ReadBytes(std::size_t count) {
    while (buffer_.size() - pos_ < count)
        if (!Fill())
            throw std::runtime_error("the server sent fewer bytes than it announced");
    std::vector<std::uint8_t> out(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  buffer_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
    pos_ += count;
    return out;
}

namespace {
// Adapts the client to ByteSource so SerializeGame pulls the game stream straight off the socket;
// seen keeps every byte handed out, in order.
class ClientSource final : public ByteSource {
public:
    explicit ClientSource(ScriptedClient& c) : client_(c) {}
    void Read(std::span<std::uint8_t> out) override {
        const auto bytes = client_.ReadBytes(out.size());
        std::copy(bytes.begin(), bytes.end(), out.begin());
        seen.insert(seen.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> seen;

private:
    ScriptedClient& client_;
};
} // namespace

void ScriptedClient::ReadGame(CCorvane95Doc& doc) {
    ClientSource source(*this);
    SerializeGame(doc, source);
}

// The document is decoded only to find where the stream ends; the bytes returned are exactly those
// it consumed.
std::vector<std::uint8_t> ScriptedClient::ReadGameBytes() {
    ClientSource source(*this);
    CCorvane95Doc doc;
    SerializeGame(doc, source);
    return std::move(source.seen);
}

// Unread buffered bytes count as still open. Otherwise one Fill decides, and any data it brings
// stays buffered for later reads.
bool ScriptedClient::ClosedByServer() {
    if (pos_ < buffer_.size())
        return false;
    return !Fill();
}

// Lines before the one starting "SYNC" are skipped. Called before Hello, as LogIn does, the answer
// goes out plain.
void ScriptedClient::Sync(const IntegrityKey& key) {
    Send("SENDSYNC");
    std::string line = ReadLine();
    while (!line.starts_with("SYNC"))
        line = ReadLine();
    const auto challenge = ParseChallengeLine(line);
    if (!challenge)
        throw std::runtime_error("the server's challenge is unreadable: " + line);
    Send(AnswerLine(key, *challenge));
}

// The HELLO line itself is sent plain; scrambling applies from the next send, with an offset
// derived from number (42 by default).
std::string ScriptedClient::Hello(std::string_view version, int number) {
    Send("HELLO " + std::string(version) + "," + std::to_string(number) + ",German");
    scrambled_ = true;
    offset_ = SendOffset(static_cast<std::uint8_t>(number));
    return ReadLine();
}

// Returns early with a Hello reply other than "OK" or a LOGIN reply other than "NOT FOUND"; only
// an unknown alias leads to REG, whose reply is returned.
std::string ScriptedClient::LogIn(std::string_view alias, std::string_view password) {
    Sync();
    const std::string hello = Hello();
    if (hello != "OK")
        return hello;
    const std::string reply =
        Request("LOGIN " + std::string(alias) + "," + std::string(password) + ",11,22,1024");
    if (reply != "NOT FOUND")
        return reply;
    return Request("REG " + std::string(alias) + "/" + std::string(password) + "/Real " + std::string(alias) +
                   "/Berlin/a@b.de/11/22/Freunde");
}

} // namespace corvane::server
