// Fuzz target: any bytes as a saved game (the same stream the server sends). Loading must end in a
// clean error or a game that survives a store and load unchanged (after the list reversal of each load).
#include "base/errors.h"
#include "game/formats/game_stream.h"
#include "game/model/corvane95_doc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvane::CCorvane95Doc doc;
    try {
        corvane::MemorySource in(std::span(data, size));
        SerializeGame(doc, in);
    } catch (const corvane::FormatError&) {
        return 0;
    }
    corvane::MemorySink first;
    SerializeGame(doc, first);
    corvane::CCorvane95Doc once, twice;
    corvane::MemorySource in1(first.Bytes());
    SerializeGame(once, in1);
    corvane::MemorySink second;
    SerializeGame(once, second);
    corvane::MemorySource in2(second.Bytes());
    SerializeGame(twice, in2);
    corvane::MemorySink third;
    SerializeGame(twice, third);
    if (third.Bytes() != first.Bytes())
        std::abort();
    return 0;
}
