/*
 * Implements the client's connection on a blocking asio TCP socket. Connect resolves the host,
 * connects and sets a receive timeout. SendBytes passes outgoing data through a 4096-byte send
 * buffer and scrambles it with the offset fixed by StartScrambling. ReadLine and ReadByte share
 * one 4096-byte read buffer, whose positions readPos_ and readEnd_ are set only by Fill and
 * Disconnect. Fill waits in WaitReadable, which polls and calls idle when that is set; otherwise
 * it relies on the socket timeout. Any unrecoverable send or read goes through Lost, which informs
 * the lost callback, drops the connection and throws ConnectionLost.
 */
#include "client/net/client_socket.h"

#include "protocol/scrambling.h"

#include <asio/connect.hpp>
#include <asio/write.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>

namespace corvane {

// Without ':' the whole setting is read as the port, e.g. "7000" gives an empty host and port
// 7000. Reading stops at the first non-digit, or once the value has passed 65535, so a long run of
// digits cannot overflow the long.
ServerAddress SplitServerAddress(const std::string& setting) {
    ServerAddress address;
    const auto colon = setting.find(':');
    address.host = colon == std::string::npos ? std::string() : setting.substr(0, colon);
    const std::string rest = colon == std::string::npos ? setting : setting.substr(colon + 1);
    long port = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9' || port > 65535)
            break;
        port = port * 10 + (c - '0');
    }
    address.port = static_cast<int>(port);
    return address;
}

CClientSocket::CClientSocket() : socket_(io_) {
    // The default pause sleeps the calling thread; callers may replace it.
    pause = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
}

CClientSocket::~CClientSocket() {
    Close();
}

int CClientSocket::Connect(const std::string& host, int port) {
    asio::error_code ec;
    asio::ip::tcp::resolver resolver(io_);
    const auto endpoints = resolver.resolve(host, std::to_string(port), ec);
    if (!ec)
        asio::connect(socket_, endpoints, ec);
    if (ec) {
        state_ = ConnectionState::Closed;
        // A failure whose error value is 0 still returns -1, so 0 always means connected.
        return ec.value() ? ec.value() : -1;
    }
    const auto ms = readTimeout.count();
    // The timeout is split into seconds and microseconds, e.g. 1500 ms gives 1 s and 500000 µs. As
    // SO_RCVTIMEO it makes a blocking read_some fail instead of waiting for ever.
    const timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // A failure to turn off Nagle's delay is left in ec and ignored; the connection counts as
    // made.
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    state_ = ConnectionState::Connected;
    return 0;
}

void CClientSocket::StartScrambling(std::uint8_t greetingNumber) {
    scrambling_ = true;
    sendOffset_ = SendOffset(greetingNumber);
}

void CClientSocket::Lost(const char* operation, int error) {
    // The state is taken before Disconnect sets it to Closed, so the callback learns what the
    // connection was doing when it broke.
    const ConnectionState before = state_;
    if (lost)
        lost(operation, error, before);
    Disconnect();
    throw ConnectionLost(operation, error);
}

void CClientSocket::SendBytes(std::span<const std::uint8_t> bytes) {
    if (!socket_.is_open())
        return;
    // At most one send buffer at a time: a longer message (a long mail) goes in several writes.
    while (!bytes.empty()) {
        // A 10000-byte message goes out as writes of 4096, 4096 and 1808 bytes.
        const std::size_t n = std::min(bytes.size(), sendBuffer_.size());
        // The bytes are copied first so Scramble can change them in place without touching the
        // caller's data.
        std::copy_n(bytes.begin(), n, sendBuffer_.begin());
        if (scrambling_)
            Scramble(std::span(sendBuffer_).first(n), sendOffset_);
        asio::error_code ec;
        asio::write(socket_, asio::buffer(sendBuffer_.data(), n), ec);
        if (ec)
            Lost("Send", ec.value());
        bytes = bytes.subspan(n);
    }
}

void CClientSocket::SendLine(const std::string& line) {
    std::string withEnd = line + "\r\n";
    SendBytes(std::span(reinterpret_cast<const std::uint8_t*>(withEnd.data()), withEnd.size()));
}

bool CClientSocket::WaitReadable() {
    if (!idle)
        return true; // the socket's own receive timeout bounds the blocking read
    const auto deadline = std::chrono::steady_clock::now() + readTimeout;
    while (true) {
        pollfd p{socket_.native_handle(), POLLIN, 0};
        // Waits in 50 ms slices, so idle runs about every 50 ms until data arrives or readTimeout
        // has passed.
        const int ready = ::poll(&p, 1, 50);
        if (ready != 0)
            return true; // data, end of stream or an error: the read tells which
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        idle();
        // idle may have closed the socket, and polling a closed handle would be meaningless, so
        // the wait ends there.
        if (!socket_.is_open())
            return false;
    }
}

bool CClientSocket::Fill() {
    if (!socket_.is_open() || !WaitReadable())
        return false;
    asio::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(readBuffer_), ec);
    if (ec || n == 0)
        return false;
    readPos_ = 0;
    readEnd_ = n;
    return true;
}

std::string CClientSocket::ReadLine() {
    // A closed connection fails at once, with no retries.
    if (state_ == ConnectionState::Closed)
        throw ConnectionLost("Read", 0);
    static constexpr std::array<int, 5> kPauses = {500, 500, 500, 1000, 1000};
    std::string line;
    std::size_t attempt = 0;
    while (true) {
        // The line is built across refills, so a line split over two reads comes out whole.
        while (readPos_ < readEnd_) {
            const std::uint8_t b = readBuffer_[readPos_++];
            if (b == '\n')
                return line;
            if (b == '\r') {
                // The byte after a CR belongs to the line end, whatever it is.
                if (readPos_ == readEnd_ && !Fill())
                    return line;
                // Whatever byte follows the CR is dropped, e.g. "ab\rX" returns "ab" and loses the
                // X. When the CR was the last buffered byte, Fill fetches the next one first.
                ++readPos_;
                return line;
            }
            line += static_cast<char>(b);
        }
        if (Fill())
            continue;
        if (attempt == kPauses.size())
            Lost("Read", errno);
        // attempt is not reset after a successful Fill, so failures while reading one line add up.
        pause(std::chrono::milliseconds(kPauses[attempt++]));
    }
}

std::uint8_t CClientSocket::ReadByte() {
    // Unlike ReadLine there is no retry: a single failed Fill ends the connection.
    if (readPos_ == readEnd_ && !Fill())
        Lost("Read", errno);
    return readBuffer_[readPos_++];
}

void CClientSocket::IntegrityExchange(const IntegrityKey& key) {
    SendLine("SENDSYNC");
    std::string line = ReadLine();
    // Each ReadLine here keeps its own retry rule, so a server that never says "SYNC" ends only
    // through a read failure.
    while (!line.starts_with("SYNC"))
        line = ReadLine();
    const auto challenge = ParseChallengeLine(line);
    // A challenge line that cannot be parsed counts as a read failure with error 0.
    if (!challenge)
        Lost("Read", 0);
    SendLine(AnswerLine(key, *challenge));
}

void CClientSocket::Close() {
    // The state becomes Closed even when the socket is already closed; shutdown and close errors
    // are ignored, so the destructor never throws from here.
    state_ = ConnectionState::Closed;
    asio::error_code ignored;
    if (socket_.is_open()) {
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }
}

void CClientSocket::Disconnect() {
    // Bytes still unread in the buffer are discarded, so they cannot appear as replies on a later
    // connection.
    readPos_ = readEnd_ = 0;
    Close();
}

} // namespace corvane
