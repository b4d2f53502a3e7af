// Fuzz target for the first thing corvanet-server does with a client's bytes: cutting them into request
// lines and object records, with the send offset switched on part way (as a greeting does) and the
// bytes arriving in pieces of any size. Nothing may crash or grow beyond the line limit, and a record
// handed on always has its kind's exact size.
#include "protocol/object_records.h"
#include "server/net/request_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    using namespace corvane::server;
    if (size < 3)
        return 0;
    // The first bytes choose how the rest arrives: a piece size, where the offset starts and its value.
    const std::size_t piece = 1 + data[0] % 64;
    const std::size_t offsetAt = data[1];
    const std::uint8_t offset = data[2];
    const auto input = std::span(data + 3, size - 3);
    constexpr std::size_t kMaxLine = 512;
    RequestReader reader(kMaxLine);
    std::size_t requests = 0;
    for (std::size_t at = 0; at < input.size(); at += piece) {
        reader.Feed(input.subspan(at, std::min(piece, input.size() - at)));
        while (auto request = reader.Next()) {
            if (++requests == offsetAt)
                reader.SetOffset(offset);
            if (request->kind == Request::Kind::Line && request->line.size() > kMaxLine)
                std::abort();
            if (request->kind == Request::Kind::Record) {
                const std::size_t expected = request->record[9] == 'C'   ? kCityRecordSize
                                             : request->record[9] == 'M' ? kMineRecordSize
                                                                         : kUnitRecordSize;
                if (request->record.size() != expected)
                    std::abort();
                try {
                    ReadRecordHeader(request->record);
                } catch (const std::exception&) {
                }
            }
        }
        if (reader.Overlong())
            break;
    }
    return 0;
}
