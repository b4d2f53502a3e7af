// The bits of a game's GameOptions byte, in one place: the rules, the turn cycle and the server that
// sets them all read them from here.
#pragma once

#include <cstdint>

namespace corvane::game_options {

inline constexpr std::uint8_t kNoVictory = 0x01;  // the game goes on after the last opponent
inline constexpr std::uint8_t kAlliance = 0x02;   // players form alliances (team play)
inline constexpr std::uint8_t kServerGame = 0x04; // the game lives on a server
inline constexpr std::uint8_t kNoFactories = 0x08;
inline constexpr std::uint8_t kAllyTakesNoUniversity = 0x20; // no technology passes between allies
inline constexpr std::uint8_t kNoPeace = 0x40;
inline constexpr std::uint8_t kNoTreasure = 0x80;

} // namespace corvane::game_options
