// Fuzz target: any bytes as a saved game (the same stream the server sends). Loading must end in a
// clean error or a game that survives a store and load unchanged (after the list reversal of each load).
#include "base/errors.h"
#include "game/model/corvane95_doc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvane::CCorvane95Doc doc;
    try {
        corvane::MemorySource in(std::span(data, size));
        doc.SerializeGame(in);
    } catch (const corvane::FormatError&) {
        return 0;
    }
    corvane::MemorySink first;
    doc.SerializeGame(first);
    corvane::CCorvane95Doc once, twice;
    corvane::MemorySource in1(first.Bytes());
    once.SerializeGame(in1);
    corvane::MemorySink second;
    once.SerializeGame(second);
    corvane::MemorySource in2(second.Bytes());
    twice.SerializeGame(in2);
    corvane::MemorySink third;
    twice.SerializeGame(third);
    if (third.Bytes() != first.Bytes())
        std::abort();
    return 0;
}
