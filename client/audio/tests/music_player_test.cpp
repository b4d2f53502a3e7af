// The music player's rules with an output that counts blocks instead of sounding them: a looping piece
// is queued again after its last block, a non-looping one stops, play while loaded keeps the piece, and a
// damaged file leaves nothing loaded.
#include "audio/music_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace corvane::audio {
namespace {

// It stands in for the sound device: it counts calls to Open, Queue and Close and keeps queued
// blocks by address. A block only ends when the test calls FinishBlock, which then runs the
// callback the player handed to Open.
class CountingOutput final : public MusicOutput {
public:
    bool Open(std::uint32_t ticks, std::function<void()> done) override {
        ticksPerQuarter = ticks;
        blockDone = std::move(done);
        ++opened;
        return true;
    }
    bool Queue(const MdsBlock& block) override {
        // Only the address is stored, so the entries stay usable only while the player keeps the
        // blocks they point at.
        queue.push_back(&block);
        ++queued;
        return true;
    }
    bool Start() override { return started = true; }
    void Close() override {
        queue.clear();
        ++closed;
    }
    // Plays the oldest queued block to its end.
    void FinishBlock() {
        // In a void helper, ASSERT_FALSE returns only from the helper, so an empty queue records a
        // failure without calling blockDone.
        ASSERT_FALSE(queue.empty());
        queue.erase(queue.begin());
        // The block is removed before the callback runs, so anything the player queues from inside
        // it lands behind the blocks still waiting.
        blockDone();
    }

    std::uint32_t ticksPerQuarter = 0;
    std::function<void()> blockDone;
    std::vector<const MdsBlock*> queue;
    int opened = 0, queued = 0, closed = 0;
    bool started = false;
};

// Returns the same number from every Below call whatever the bound, so a test decides which side
// of a random pick the player takes.
class FixedBit final : public RandomSource {
public:
    explicit FixedBit(int bit) : bit_(bit) {}
    int Below(int) override { return bit_; }

private:
    int bit_;
};

class MusicPlayerTest : public ::testing::Test {
protected:
    // The directory name carries the process id, so parallel test processes do not share files.
    // Three names get the same three-block piece, each block holding one note-on, and Broken.mds
    // holds only "RIFF".
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("music-player-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        MdsPiece piece{96, 0, kFlagNoStreamId, {}};
        for (std::uint32_t b = 0; b < 3; ++b)
            piece.blocks.push_back({b * 10, {ShortMessage(10, 0x90, 60, 100)}});
        for (const char* name : {"Three.mds", "Bastille.mds", "Gunshots.mds"})
            WriteMdsFile((dir / name).string(), piece);
        std::ofstream(dir / "Broken.mds") << "RIFF";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    CountingOutput output;
    FixedBit random{0};
};

TEST_F(MusicPlayerTest, LoopingPieceIsQueuedAgainAfterItsLastBlock) {
    MusicPlayer player(output, dir.string(), random);
    player.Play("Three.mds", true);
    EXPECT_EQ(output.ticksPerQuarter, 96u);
    EXPECT_TRUE(output.started);
    EXPECT_EQ(output.queued, 3);
    output.FinishBlock();
    output.FinishBlock();
    // Two of three blocks are done; the piece is queued again only when the callback for its last
    // block runs, which takes queued from 3 to 6.
    EXPECT_EQ(output.queued, 3); // not before the last block
    output.FinishBlock();
    EXPECT_EQ(output.queued, 6);
    EXPECT_EQ(output.queue.size(), 3u);
    EXPECT_TRUE(player.Playing());
    player.Stop();
    EXPECT_EQ(output.closed, 1);
    EXPECT_FALSE(player.Loaded());
}

TEST_F(MusicPlayerTest, NonLoopingPieceStopsAfterItsLastBlockAndStaysLoaded) {
    MusicPlayer player(output, dir.string(), random);
    player.Play("Three.mds", false);
    for (int i = 0; i < 3; ++i)
        output.FinishBlock();
    EXPECT_EQ(output.queued, 3);
    EXPECT_TRUE(output.queue.empty());
    EXPECT_FALSE(player.Playing());
    EXPECT_TRUE(player.Loaded());
    // A new piece needs stop first.
    player.Play("Bastille.mds", true);
    EXPECT_EQ(output.opened, 1);
    player.Stop();
    player.Play("Bastille.mds", true);
    EXPECT_EQ(output.opened, 2);
    EXPECT_EQ(player.PieceName(), "Bastille.mds");
}

TEST_F(MusicPlayerTest, PlayWhileLoadedKeepsThePiece) {
    MusicPlayer player(output, dir.string(), random);
    player.Play("Three.mds", true);
    player.Play("Bastille.mds", true);
    // nullopt asks for the background piece, but a loaded piece is kept all the same.
    player.Play(std::nullopt, true);
    EXPECT_EQ(player.PieceName(), "Three.mds");
    EXPECT_EQ(output.opened, 1);
    EXPECT_EQ(output.queued, 3);
}

TEST_F(MusicPlayerTest, BackgroundPieceFromOneRandomBit) {
    // Bit 0 picks Bastille.mds and bit 1 Gunshots.mds; the shared output keeps counting across
    // both players.
    for (const auto& [bit, name] : {std::pair{0, "Bastille.mds"}, std::pair{1, "Gunshots.mds"}}) {
        FixedBit fixed(bit);
        MusicPlayer player(output, dir.string(), fixed);
        player.Play(std::nullopt, true);
        EXPECT_EQ(player.PieceName(), name);
    }
}

TEST_F(MusicPlayerTest, DamagedOrMissingFileLeavesNothingLoaded) {
    MusicPlayer player(output, dir.string(), random);
    for (const char* name : {"Broken.mds", "Missing.mds"}) {
        // Broken.mds fails while parsing and Missing.mds while opening; either way LastError names
        // the file and Open is never called.
        player.Play(name, true);
        EXPECT_FALSE(player.Loaded()) << name;
        EXPECT_NE(player.LastError().find(name), std::string::npos) << player.LastError();
    }
    EXPECT_EQ(output.opened, 0);
    player.Play("Three.mds", true); // and the next piece plays
    EXPECT_TRUE(player.Loaded());
}

} // namespace
} // namespace corvane::audio
