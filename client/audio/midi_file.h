// Conversion between ".mds" pieces and Standard MIDI Files, so the music can be heard and edited with
// ordinary MIDI tools.
#pragma once

#include "mds_file.h"

namespace corvane::audio {

// A format-0 file with the piece's ticks per quarter: short messages, tempo changes as tempo meta events,
// long messages as system-exclusive events. Comments and no-ops give only their time.
std::vector<std::uint8_t> MdsToMidi(const MdsPiece& piece);

// Reads a format-0 or format-1 file (tracks merged by time) into a piece written with two-word events.
// Meta events other than tempo are dropped; the time of the end of the track is kept with a no-op.
// Throws MdsError naming `name` on a damaged file.
MdsPiece MidiToMds(std::span<const std::uint8_t> bytes, const std::string& name);

} // namespace corvane::audio
