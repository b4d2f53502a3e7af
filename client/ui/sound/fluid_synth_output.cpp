/*
 * Plays music blocks through FluidSynth on a thread of its own. Open builds the synthesiser and
 * audio driver once, then stores the tick rate and the block-done callback. Queue appends block
 * pointers under the mutex and wakes the thread. Start launches Run, which waits for blocks,
 * sleeps until each event's due time, hands the event to Send, and calls blockDone outside the
 * lock. Close stops and joins the thread, empties the queue and resets the synthesiser, so a new
 * Open can follow. Blocks are kept by pointer, so each must outlive its playing.
 */
#include "fluid_synth_output.h"

#include <fluidsynth.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace corvane {

// Deletes the driver first, then the synth, then the settings, so a half-built Fluid can be
// deleted at any failure.
struct FluidSynthOutput::Fluid {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    ~Fluid() {
        if (driver)
            delete_fluid_audio_driver(driver);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

// Close stops the player thread before the synthesiser it uses is deleted.
FluidSynthOutput::~FluidSynthOutput() {
    Close();
    delete fluid_;
}

// The environment variable wins if it names an existing file. After that, the fixed system paths
// are tried in order, and an empty string is returned when none exists.
std::string FluidSynthOutput::FindSoundFont() {
    if (const char* own = std::getenv("CORVANE_SOUNDFONT"); own && std::filesystem::exists(own))
        return own;
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"})
        if (std::filesystem::exists(path))
            return path;
    return {};
}

bool FluidSynthOutput::EnsureSynth() {
    if (fluid_)
        return true;
    if (broken_)
        return false;
    // broken_ is set before trying, so every early return leaves it set and later calls fail at
    // once; only full success clears it.
    broken_ = true;
    const std::string font = FindSoundFont();
    if (font.empty())
        return false;
    // FluidSynth reports a missing device on standard error; the game is simply silent then.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    auto* f = new Fluid;
    f->settings = new_fluid_settings();
    fluid_settings_setnum(f->settings, "synth.gain", 0.6);
    fluid_settings_setint(f->settings, "synth.reverb.active", 1);
    f->synth = new_fluid_synth(f->settings);
    if (!f->synth) {
        delete f;
        return false;
    }
    // The desktop's sound server first, the sound card directly second; never a server that would have
    // to be started for us.
    for (const char* driver : {"pulseaudio", "pipewire", "alsa"}) {
        // A driver name the settings reject is skipped. The first driver that opens is kept.
        if (fluid_settings_setstr(f->settings, "audio.driver", driver) != FLUID_OK)
            continue;
        f->driver = new_fluid_audio_driver(f->settings, f->synth);
        if (f->driver)
            break;
    }
    if (!f->driver) {
        delete f;
        return false;
    }
    fluid_ = f;
    font_ = font; // loaded by the player thread: a full General MIDI font takes a second to read
    broken_ = false;
    return true;
}

// Any earlier playback is closed first. stop_ is cleared so the new Run does not exit at once.
bool FluidSynthOutput::Open(std::uint32_t ticksPerQuarter, std::function<void()> blockDone) {
    Close();
    if (!EnsureSynth())
        return false;
    ticksPerQuarter_ = ticksPerQuarter;
    blockDone_ = std::move(blockDone);
    stop_ = false;
    return true;
}

// The block is stored by pointer, not copied, and Queue never fails.
bool FluidSynthOutput::Queue(const audio::MdsBlock& block) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&block);
    }
    wake_.notify_all();
    return true;
}

// Start fails before a successful Open or while a thread is already running.
bool FluidSynthOutput::Start() {
    if (!fluid_ || thread_.joinable())
        return false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void FluidSynthOutput::Close() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    queue_.clear(); // what a last block's report may have queued while we stopped
    if (fluid_)
        fluid_synth_system_reset(fluid_->synth);
    blockDone_ = nullptr;
}

void FluidSynthOutput::Run() {
    using Clock = std::chrono::steady_clock;
    double microsPerQuarter = 500000; // until the piece sets its tempo
    Clock::time_point due = Clock::now();
    // The font is loaded on the first Run only. A failed load leaves fontLoaded_ false, so the
    // next Run tries again.
    if (!fontLoaded_)
        fontLoaded_ = fluid_synth_sfload(fluid_->synth, font_.c_str(), 1) != FLUID_FAILED;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        const audio::MdsBlock* block = queue_.front();
        queue_.pop_front();
        // Events lagging more than 200 ms behind start their timing from now, rather than being
        // sent out in a burst.
        if (due < Clock::now() - std::chrono::milliseconds(200))
            due = Clock::now(); // after waiting for a block, time starts again from now
        for (const audio::MdsEvent& e : block->events) {
            // With 480 ticks per quarter and the default 500000 µs per quarter, a delta of 240
            // ticks waits 250000 µs.
            due += std::chrono::microseconds(
                static_cast<long long>(e.delta * microsPerQuarter / ticksPerQuarter_));
            // wait_until releases the lock while waiting, so Queue and Close can take it; a stop
            // interrupts even mid-block.
            if (wake_.wait_until(lock, due, [this] { return stop_; }))
                return;
            // A tempo event without parameters is not sent; it changes the rate used for the
            // deltas that follow.
            if (!(e.event & audio::kEventHasParameters) && e.Type() == audio::kEventTempo && e.Data() > 0)
                microsPerQuarter = e.Data();
            else
                Send(e);
        }
        // Counting and re-queueing take the queue's lock themselves.
        lock.unlock();
        if (blockDone_)
            blockDone_();
        lock.lock();
    }
}

// Among events with parameters, only a system-exclusive message framed by 0xF0 and 0xF7 is passed
// on, without those framing bytes; all others are dropped.
void FluidSynthOutput::Send(const audio::MdsEvent& e) {
    fluid_synth_t* s = fluid_->synth;
    if (e.event & audio::kEventHasParameters) {
        const auto& p = e.parameters;
        if (e.Type() == audio::kEventLongMessage && p.size() >= 2 && p.front() == 0xF0 && p.back() == 0xF7)
            fluid_synth_sysex(s, reinterpret_cast<const char*>(p.data() + 1), static_cast<int>(p.size() - 2),
                              nullptr, nullptr, nullptr, 0);
        return;
    }
    if (e.Type() != audio::kEventShortMessage)
        return;
    // The status byte is the low byte and the two data bytes follow, each masked to seven bits.
    // For example, 0x00403C90 gives status 0x90 on channel 0, d1=0x3C and d2=0x40.
    const int status = static_cast<int>(e.event & 0xFF), channel = status & 0x0F;
    const int d1 = static_cast<int>(e.event >> 8 & 0x7F), d2 = static_cast<int>(e.event >> 16 & 0x7F);
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(s, channel, d1);
        break;
    case 0x90:
        // A note-on with velocity 0 is handled as a note-off.
        if (d2 == 0)
            fluid_synth_noteoff(s, channel, d1);
        else
            fluid_synth_noteon(s, channel, d1, d2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(s, channel, d1, d2);
        break;
    case 0xB0:
        fluid_synth_cc(s, channel, d1, d2);
        break;
    case 0xC0:
        fluid_synth_program_change(s, channel, d1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(s, channel, d1);
        break;
    case 0xE0:
        // The bend is fourteen bits, with d1 as the low seven. d1=0 and d2=0x40 give 8192, the
        // centre.
        fluid_synth_pitch_bend(s, channel, d1 | d2 << 7);
        break;
    default:
        break;
    }
}

} // namespace corvane
