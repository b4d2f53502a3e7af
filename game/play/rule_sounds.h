// The wave files the rules play, spelled as they are stored (the player looks them up without regard
// to case, since the game names some of them in two spellings).
#pragma once

namespace corvane::sound {

inline constexpr const char* kPinpon = "PINPON.WAV";
inline constexpr const char* kPinponLower = "Pinpon.Wav";
inline constexpr const char* kSelect = "Select.Wav";
inline constexpr const char* kBoard = "Tchich.Wav";
inline constexpr const char* kExplosion = "EXPLOSION.WAV";
inline constexpr const char* kEstablish = "ETABLIR.WAV";
inline constexpr const char* kCrush = "CRUSH.WAV";
inline constexpr const char* kMoney = "FRIC.WAV";
inline constexpr const char* kCow = "Vache.Wav";
inline constexpr const char* kHorse = "Cheval.Wav";
inline constexpr const char* kUniversity = "UNIVERSITY.WAV";
inline constexpr const char* kConquest = "CONQUETE.WAV";
inline constexpr const char* kMocking = "PffHaha.Wav";
inline constexpr const char* kFinish = "FIN.WAV";
inline constexpr const char* kShipHorn = "ShipHorn.Wav";

} // namespace corvane::sound
