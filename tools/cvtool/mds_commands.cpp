// cvtool mds ...: look into ".mds" music and convert it to and from Standard MIDI Files.
#include "command_registry.h"

#include "audio/midi_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

namespace cvtool {
namespace {

using namespace corvane::audio;

// Reads the whole file as bytes. Failing to open throws; a read error part way is not checked
// here.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Duration sums delta ticks times the current tempo in microseconds per quarter, divided by ticks
// per quarter and 1e6. Example: delta 480 at 480 ticks per quarter and tempo 500000 adds 0.5 s. A
// tempo event changes the rate only for later events, because its own delta is added first.
int MdsInfo(Args& args) {
    const auto files = args.Positional(1);
    const MdsPiece piece = LoadMdsFile(files[0]);
    std::size_t events = 0;
    double seconds = 0, tempo = 500000;
    std::set<int> programs;
    for (const MdsBlock& block : piece.blocks)
        for (const MdsEvent& e : block.events) {
            ++events;
            seconds += e.delta * tempo / piece.timeFormat / 1e6;
            // Events flagged with parameters skip the tempo and program checks.
            if (e.event & kEventHasParameters)
                continue;
            if (e.Type() == kEventTempo && e.Data() > 0)
                tempo = e.Data();
            // A short message with status 0xC_ is a program change. The program number is in the
            // second byte, masked to 0-127. The set keeps each program once, in ascending order.
            if (e.Type() == kEventShortMessage && (e.event & 0xF0) == 0xC0)
                programs.insert(static_cast<int>(e.event >> 8 & 0x7F));
        }
    nlohmann::ordered_json j;
    j["ticksPerQuarter"] = piece.timeFormat;
    j["largestBuffer"] = piece.largestBuffer;
    j["twoWordEvents"] = (piece.flags & kFlagNoStreamId) != 0;
    j["blocks"] = piece.blocks.size();
    j["events"] = events;
    j["ticks"] = PieceTicks(piece);
    // Rounded to one decimal place: 12.34 becomes 12.3.
    j["seconds"] = std::round(seconds * 10) / 10;
    j["programs"] = programs;
    std::cout << j.dump() << "\n";
    return 0;
}

int MdsToMid(Args& args) {
    const auto files = args.Positional(2);
    const std::vector<std::uint8_t> midi = MdsToMidi(LoadMdsFile(files[0]));
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    // The stream state is checked after the write, so both a failed open and a failed write throw.
    out.write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
    if (!out)
        throw std::runtime_error(files[1] + ": cannot be written");
    return 0;
}

int MdsFromMid(Args& args) {
    const auto files = args.Positional(2);
    // The input path is passed along with its bytes to MidiToMds.
    WriteMdsFile(files[1], MidiToMds(ReadAll(files[0]), files[0]));
    return 0;
}

const Registration kRegistration({
    {{"mds", "info"},
     "FILE.mds",
     "Prints a music file's blocks, events, ticks, duration in seconds (following its tempo changes) and\n"
     "the General MIDI programs it uses (counted from 0) as JSON.",
     MdsInfo},
    {{"mds", "to-mid"},
     "IN.mds OUT.mid",
     "Converts a music file to a Standard MIDI File (format 0).",
     MdsToMid},
    {{"mds", "from-mid"},
     "IN.mid OUT.mds",
     "Converts a Standard MIDI File (format 0 or 1, ticks per quarter note) to a music file with two-word\n"
     "events; meta events other than tempo are left out.",
     MdsFromMid},
});

} // namespace
} // namespace cvtool
