// The one music player of the client: loads a ".mds" piece, queues its blocks on an output and, for a
// looping piece, queues them again once the last one has played. The output is injected, so the loop
// rule can be watched without a sound device.
#pragma once

#include "mds_file.h"

#include "base/random_source.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace corvane::audio {

// Where the blocks go: a MIDI synthesiser, or a test's counter.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    // Opens a stream at `ticksPerQuarter`; `blockDone` runs after each queued block has played, on
    // whatever thread the output plays on. False when there is no output to play on.
    virtual bool Open(std::uint32_t ticksPerQuarter, std::function<void()> blockDone) = 0;
    // May be called from inside blockDone. The block stays alive until Close.
    virtual bool Queue(const MdsBlock& block) = 0;
    virtual bool Start() = 0;
    // Stops, silences every channel and forgets the queued blocks; blockDone never runs after it returns.
    virtual void Close() = 0;
};

class MusicPlayer {
public:
    // Pieces are looked up in `directory`; `random` chooses the background piece.
    MusicPlayer(MusicOutput& output, std::string directory, RandomSource& random);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Does nothing while a piece is loaded. Without a name, "Bastille.mds" or "Gunshots.mds" at random.
    // A piece that cannot be read or played leaves nothing loaded (LastError says why).
    void Play(const std::optional<std::string>& name, bool loop);
    void Stop();

    bool Loaded() const { return loaded_; }
    // Loaded and not yet at the end of a piece that does not loop.
    bool Playing() const { return playing_; }
    const std::string& PieceName() const { return pieceName_; }
    const std::string& LastError() const { return lastError_; }

private:
    void BlockDone(); // on the output's thread: counts, and queues a looping piece again

    MusicOutput& output_;
    std::string directory_;
    RandomSource& random_;
    MdsPiece piece_;
    std::string pieceName_;
    std::string lastError_;
    bool loaded_ = false;
    std::atomic<bool> playing_ = false;
    bool loop_ = false;
    std::atomic<std::size_t> finished_ = 0;
};

} // namespace corvane::audio
