// The conversion to and from Standard MIDI Files: a generated piece survives mds -> mid -> mds unchanged,
// and damaged MIDI files end in clear errors.
#include "audio/midi_file.h"

#include <gtest/gtest.h>

namespace corvane::audio {
namespace {

TEST(MidiFile, GeneratedPiecesRoundTripThroughMidi) {
    for (const char* file : {"Victory.mds", "Credits.mds", "Gunshots.mds"}) {
        const MdsPiece piece = LoadMdsFile(std::string(CORVANE_GAME_DIR) + "/" + file);
        const std::vector<std::uint8_t> midi = MdsToMidi(piece);
        ASSERT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
        const MdsPiece back = MidiToMds(midi, file);
        EXPECT_EQ(EncodeMds(back), EncodeMds(piece)) << file;
    }
}

// A format 1 file with a tempo track and a note track comes back as one block holding both tracks'
// events. The test checks the tempo value 500000, the two note-ons, a delta of 48 on the second
// note and a closing kEventNop for the trailing time.
TEST(MidiFile, RunningStatusTracksMergedAndTrailingTimeKept) {
    // Format 1, two tracks: a tempo track, and notes with running status ending 100 ticks after the last.
    const std::vector<std::uint8_t> midi = {
        'M', 'T', 'h', 'd', 0,  0,    0,    6,  0,    1,    0,    2, 0,    96,   'M',  'T', 'r', 'k',
        0,   0,   0,   11,  0,  0xFF, 0x51, 3,  0x07, 0xA1, 0x20, 0, 0xFF, 0x2F, 0,    'M', 'T', 'r',
        'k', 0,   0,   0,   11, 0,    0x90, 60, 100,  48,   60,   0, 100,  0xFF, 0x2F, 0};
    const MdsPiece piece = MidiToMds(midi, "t.mid");
    const auto& e = piece.blocks.at(0).events;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Type(), kEventTempo);
    EXPECT_EQ(e[0].Data(), 500000u);
    // The packed event holds the status in its low byte, then the key (0x3C = 60), then the
    // velocity (0x64 = 100).
    EXPECT_EQ(e[1].event, 0x00643C90u);
    EXPECT_EQ(e[2].event, 0x00003C90u); // running status
    EXPECT_EQ(e[2].delta, 48u);
    // The 100 ticks between the last note and the end of the track survive as a no-op event, so
    // the piece lasts 48 + 100 = 148 ticks.
    EXPECT_EQ(e[3].Type(), kEventNop);
    EXPECT_EQ(PieceTicks(piece), 148u);
}

TEST(MidiFile, DamagedFilesFail) {
    const std::vector<std::uint8_t> header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // Wraps a track body in a format 0, one-track header; the track length goes into a single
    // byte, so a body must stay under 256 bytes.
    auto with = [&](std::vector<std::uint8_t> track) {
        auto b = header;
        b.insert(b.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())});
        b.insert(b.end(), track.begin(), track.end());
        return b;
    };
    // Each file must raise MdsError with a text containing the phrase beside it. The last case
    // sets byte 12, the high byte of the header's division field, so the division reads as frames
    // per second.
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a Standard MIDI File"},
        {with({0, 60, 100}), "without a status byte"},
        {with({0, 0x90, 60}), "ends in the middle"},
        {with({0x80, 0x80, 0x80, 0x80, 0x00}), "longer than four bytes"},
        {with({0, 0xFF, 0x01, 0x20, 1}), "runs past the end"},
        {[&] {
             auto b = with({});
             b[12] = 0x80;
             return b;
         }(),
         "frames per second"},
    };
    for (const auto& [bytes, message] : cases) {
        try {
            MidiToMds(bytes, "bad.mid");
            // ADD_FAILURE rather than FAIL, so the loop still goes on to the remaining cases.
            ADD_FAILURE() << message << ": accepted";
        } catch (const MdsError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace corvane::audio
