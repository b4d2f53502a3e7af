/*
 * Collects received bytes in one buffer, unscrambling them as they arrive, and hands out complete
 * requests starting at pos_. Next knows text lines ended by CR LF, LF or a lone CR. After an
 * "UPDUNIT" line it reads a binary record whose size follows from its kind byte. Compact drops
 * consumed bytes so the buffer does not keep them.
 */
#include "server/net/request_reader.h"

#include "protocol/object_records.h"
#include "protocol/scrambling.h"

#include <algorithm>
#include <string_view>

namespace corvane::server {

namespace {

constexpr std::string_view kRecordLine = "UPDUNIT";

// An unknown kind yields 0, which Next reports as a malformed record.
std::size_t RecordSizeOf(std::uint8_t kind) {
    switch (kind) {
    case 'C':
        return kCityRecordSize;
    case 'M':
        return kMineRecordSize;
    case 'U':
        return kUnitRecordSize;
    default:
        return 0;
    }
}

} // namespace

void RequestReader::Feed(std::span<const std::uint8_t> bytes) {
    const std::size_t start = buffer_.size();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    // Only the newly appended bytes are unscrambled; the earlier ones already were.
    if (offset_)
        Unscramble(std::span(buffer_).subspan(start), offset_);
}

void RequestReader::SetOffset(std::uint8_t offset) {
    // Bytes still waiting already lost the old offset, so only the difference is applied, modulo
    // 256. Example: going from 5 to 3 applies 254.
    Unscramble(std::span(buffer_).subspan(pos_), static_cast<std::uint8_t>(offset - offset_));
    offset_ = offset;
}

void RequestReader::Compact() {
    // When everything was taken the buffer is emptied at once. Otherwise the consumed front is
    // erased only past 4096 bytes, so the rest is not shifted after every request.
    if (pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
    } else if (pos_ > 4096) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
}

std::optional<Request> RequestReader::Next() {
    if (overlong_)
        return std::nullopt;
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(pos_);
    const auto end =
        std::find_if(begin, buffer_.end(), [](std::uint8_t b) { return b == '\n' || b == '\r'; });
    const auto length = static_cast<std::size_t>(end - begin);
    // This check comes before the line-end check, so a sender that never ends its line is stopped
    // after maxLine_ bytes. overlong_ then stays set for good.
    if (length > maxLine_) {
        overlong_ = true;
        return std::nullopt;
    }
    if (end == buffer_.end())
        return std::nullopt;
    // CR LF, LF, or a lone CR; a CR at the very end waits for the byte after it.
    std::size_t lineEnd = 1;
    if (*end == '\r') {
        if (end + 1 == buffer_.end())
            return std::nullopt;
        if (*(end + 1) == '\n')
            lineEnd = 2;
    }
    std::string line(begin, end);
    if (line == kRecordLine) {
        // A record: the line, its CR LF, the kind byte and the fixed rest.
        const std::size_t headerEnd = pos_ + length + lineEnd;
        // The >= also demands the kind byte at headerEnd before the size can be known.
        if (headerEnd >= buffer_.size())
            return std::nullopt;
        const std::size_t size = RecordSizeOf(buffer_[headerEnd]);
        if (size == 0) {
            Request bad{Request::Kind::Malformed, "record of unknown kind", {}};
            // Only the line and the kind byte are consumed; whatever follows is read as new
            // requests.
            pos_ = headerEnd + 1;
            Compact();
            return bad;
        }
        const std::size_t total = size - kRecordHeaderSize + length + lineEnd + 1;
        // total counts the bytes from pos_ to the end of the record; anything shorter waits for
        // more input.
        if (buffer_.size() - pos_ < total)
            return std::nullopt;
        // The stored record always begins "UPDUNIT" CR LF, whatever line end the client sent.
        Request r{Request::Kind::Record, {}, {}};
        r.record.assign(kRecordLine.begin(), kRecordLine.end());
        r.record.push_back('\r');
        r.record.push_back('\n');
        r.record.insert(r.record.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(headerEnd),
                        buffer_.begin() + static_cast<std::ptrdiff_t>(pos_ + total));
        pos_ += total;
        Compact();
        return r;
    }
    // Consumes the line together with its one or two end bytes.
    pos_ += length + lineEnd;
    Compact();
    return Request{Request::Kind::Line, std::move(line), {}};
}

} // namespace corvane::server
