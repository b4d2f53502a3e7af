// The unit-type table, the price rule and the fighting strengths of objects.
#pragma once

#include "game/model/game_object.h"

#include <array>
#include <cstdint>

namespace corvane {

inline constexpr int kUnitTypeCount = 44;
inline constexpr std::uint8_t kTypeBase = 3;
inline constexpr std::uint8_t kTypeFlag = 10;
inline constexpr std::uint8_t kTypeBulldozer = 13;
inline constexpr std::uint8_t kTypeTruck = 14;
inline constexpr std::uint8_t kFirstArmy = 11, kLastArmy = 29;
inline constexpr std::uint8_t kFirstNavy = 30, kLastNavy = 35;
inline constexpr std::uint8_t kFirstAir = 36, kLastAir = 43;

struct UnitType {
    std::uint8_t attack;    // "Ang"
    std::uint8_t airAttack; // "Luft"
    std::uint8_t defence;   // "Vert"
    std::uint8_t range;     // "Rwt"
    std::uint8_t speed;     // "Geschw."
    std::uint8_t picture;   // index into the unit pictures of the graphic set
};

extern const std::array<UnitType, kUnitTypeCount> UnitTypeTable;

// The row of a type; types beyond the table rate as all-zero structures.
const UnitType& UnitTypeOf(int type);
int UnitCost(int type);

int AttackStrength(const GameObject& object);
int AirAttackStrength(const GameObject& object);
int DefenceStrength(const GameObject& object);

} // namespace corvane
