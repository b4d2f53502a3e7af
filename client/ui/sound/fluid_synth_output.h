// Music through FluidSynth with a General MIDI sound font from the system. The blocks are played by a timer
// thread of our own that sends each event to the synthesiser at its time; that thread also reports each
// finished block, which is all the player does off the user-interface thread.
#pragma once

#include "audio/music_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvane {

class FluidSynthOutput final : public audio::MusicOutput {
public:
    FluidSynthOutput() = default;
    ~FluidSynthOutput() override;
    bool Open(std::uint32_t ticksPerQuarter, std::function<void()> blockDone) override;
    bool Queue(const audio::MdsBlock& block) override;
    bool Start() override;
    void Close() override;

    // The sound font looked for at run time; empty when none is installed.
    static std::string FindSoundFont();

private:
    bool EnsureSynth(); // false without a sound font or an audio device: the music is silent
    void Run();
    void Send(const audio::MdsEvent& e);

    struct Fluid;
    Fluid* fluid_ = nullptr;
    bool broken_ = false; // tried once and failed: do not try at every piece
    std::string font_;
    bool fontLoaded_ = false; // only the player thread touches it

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<const audio::MdsBlock*> queue_;
    bool stop_ = false;
    std::thread thread_;
    std::uint32_t ticksPerQuarter_ = 480;
    std::function<void()> blockDone_;
};

} // namespace corvane
