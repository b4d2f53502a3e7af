// The music player's rules: play is ignored while a piece is loaded; the finished blocks are counted and a
// looping piece starts over after its last block.
#include "music_player.h"

namespace corvane::audio {

MusicPlayer::MusicPlayer(MusicOutput& output, std::string directory, RandomSource& random)
    : output_(output), directory_(std::move(directory)), random_(random) {}

MusicPlayer::~MusicPlayer() {
    Stop();
}

void MusicPlayer::Play(const std::optional<std::string>& name, bool loop) {
    if (loaded_)
        return;
    const std::string file = name ? *name : (random_.CoinFlip() ? "Gunshots.mds" : "Bastille.mds");
    try {
        piece_ = LoadMdsFile(directory_.empty() ? file : directory_ + "/" + file);
    } catch (const MdsError& e) {
        lastError_ = e.what();
        return;
    }
    if (piece_.blocks.empty()) {
        lastError_ = file + ": no music in it";
        piece_ = {};
        return;
    }
    pieceName_ = file;
    loop_ = loop;
    finished_ = 0;
    loaded_ = true;
    playing_ = true;
    if (!output_.Open(piece_.timeFormat, [this] { BlockDone(); })) {
        lastError_ = "no music output";
        loaded_ = false;
        playing_ = false;
        piece_ = {};
        pieceName_.clear();
        return;
    }
    bool queued = true;
    for (const MdsBlock& block : piece_.blocks)
        queued = queued && output_.Queue(block);
    if (!queued || !output_.Start()) {
        lastError_ = "the music output refused the piece";
        Stop();
    }
}

void MusicPlayer::Stop() {
    if (!loaded_)
        return;
    playing_ = false;
    output_.Close();
    piece_ = {};
    pieceName_.clear();
    loaded_ = false;
}

void MusicPlayer::BlockDone() {
    if (++finished_ < piece_.blocks.size())
        return;
    if (playing_ && loop_) {
        finished_ = 0;
        for (const MdsBlock& block : piece_.blocks)
            output_.Queue(block);
    } else {
        playing_ = false; // stays loaded until Stop, so a new piece still needs stop first
    }
}

} // namespace corvane::audio
