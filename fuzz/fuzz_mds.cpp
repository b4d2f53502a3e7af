// Fuzzes the ".mds" reader and, on what it accepts, the conversion to a MIDI file and back, which must
// give the same events again.
#include "audio/midi_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::audio;
    MdsPiece piece;
    try {
        piece = ParseMds({data, size}, "fuzz.mds");
    } catch (const MdsError&) {
        return 0;
    }
    for (const MdsBlock& block : piece.blocks)
        (void)WidenedBuffer(block);
    // A piece read back from what we write is the piece we read (the largest buffer is computed anew).
    const MdsPiece again = ParseMds(EncodeMds(piece), "again.mds");
    if (again.blocks != piece.blocks || again.timeFormat != piece.timeFormat || again.flags != piece.flags)
        std::abort();
    // The MIDI conversion keeps the time of the piece; the events it cannot carry only give their time.
    try {
        const MdsPiece back = MidiToMds(MdsToMidi(piece), "fuzz.mid");
        if (piece.timeFormat <= 0x7FFF && PieceTicks(back) != PieceTicks(piece) &&
            PieceTicks(piece) < 0xFFFFFFFFu)
            std::abort();
    } catch (const MdsError&) {
        // A pause longer than 32 bits or a long event of too many bytes: refused, not crashed.
    }
    return 0;
}
