// Cuts what a client sends into requests: CR LF text lines and byte-coded object records, with the
// client's send offset taken off once its greeting has set it. Bounded: a line longer than the limit
// is an error, never a growing buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::server {

struct Request {
    enum class Kind { Line, Record, Malformed };
    Kind kind = Kind::Line;
    std::string line;                 // Line: without its line end; Malformed: what was wrong
    std::vector<std::uint8_t> record; // Record: the whole record, "UPDUNIT", CR, LF and kind included
};

class RequestReader {
public:
    explicit RequestReader(std::size_t maxLineBytes) : maxLine_(maxLineBytes) {}

    // Takes bytes as they arrived on the connection.
    void Feed(std::span<const std::uint8_t> bytes);
    // From now on every byte is taken back by this offset, including bytes already fed but not yet
    // taken out (the greeting's line end is the last unscrambled byte).
    void SetOffset(std::uint8_t offset);

    // The next complete request, nullopt while one is still arriving. A Malformed request reports a
    // record of an unknown kind (its header is dropped and reading goes on after it).
    std::optional<Request> Next();
    // A line is longer than the limit: the connection cannot be read further.
    bool Overlong() const { return overlong_; }
    // Whether a request has begun to arrive but is not complete (the slow-sender deadline runs).
    bool Partial() const { return pos_ < buffer_.size(); }

private:
    std::size_t maxLine_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0; // start of what has not been taken out
    std::uint8_t offset_ = 0;
    bool overlong_ = false;
    void Compact();
};

} // namespace corvane::server
