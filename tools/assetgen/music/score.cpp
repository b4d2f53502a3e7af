// Building the piece from the score.
#include "score.h"

#include <algorithm>
#include <cmath>

namespace assetgen::music {

using namespace corvane::audio;

// Keys outside 0–127 and zero lengths are dropped without a trace. Velocity is clamped to 1–127
// because a MIDI note-on with velocity 0 acts as a note-off. The start has order 2 and the end
// order 1, so a note ending on the same tick as a new start on that key is released first.
void Score::Note(std::uint8_t channel, std::uint32_t tick, std::uint32_t length, int key, int velocity) {
    if (key < 0 || key > 127 || length == 0)
        return;
    const auto k = static_cast<std::uint8_t>(key);
    const auto v = static_cast<std::uint8_t>(std::clamp(velocity, 1, 127));
    items_.push_back({tick, 2, ShortMessage(0, static_cast<std::uint8_t>(0x90 | channel), k, v)});
    items_.push_back({tick + length, 1, ShortMessage(0, static_cast<std::uint8_t>(0x80 | channel), k, 0)});
    end_ = std::max(end_, tick + length);
}

// Order 0 puts program changes ahead of notes at the same tick.
void Score::Program(std::uint8_t channel, int program, std::uint32_t tick) {
    items_.push_back(
        {tick, 0,
         ShortMessage(0, static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program))});
}

void Score::Control(std::uint8_t channel, std::uint32_t tick, int controller, int value) {
    items_.push_back({tick, 0,
                      ShortMessage(0, static_cast<std::uint8_t>(0xB0 | channel),
                                   static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(value))});
}

// The tempo is stored as microseconds per quarter: 116 bpm gives 60,000,000 / 116 ≈ 517241.
void Score::Tempo(std::uint32_t tick, double beatsPerMinute) {
    items_.push_back(
        {tick, 0, TempoEvent(0, static_cast<std::uint32_t>(std::lround(60'000'000 / beatsPerMinute)))});
}

MdsPiece Score::Build() const {
    std::vector<Item> items = items_;
    // The sort is stable, so items with equal tick and order keep the order they were added in.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<MdsEvent> events;
    // The General MIDI reset: every synthesiser starts from the same programs and controllers.
    events.push_back(LongEvent(0, kEventLongMessage, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    std::uint32_t last = 0;
    for (const Item& item : items) {
        MdsEvent e = item.event;
        // Ticks never decrease after the sort, so the unsigned delta cannot wrap.
        e.delta = item.tick - last;
        last = item.tick;
        events.push_back(std::move(e));
    }
    MdsPiece piece;
    piece.timeFormat = kTicksPerQuarter;
    piece.flags = kFlagNoStreamId;
    piece.blocks = PackBlocks(events);
    return piece;
}

} // namespace assetgen::music
