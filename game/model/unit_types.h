// The unit-type table, the price rule and the fighting strengths of objects.
#pragma once

#include "game/model/game_object.h"

#include <array>
#include <cstdint>

namespace corvane {

inline constexpr int kUnitTypeCount = 44;
// Every type by name, as the unit table numbers them: structures 0-9, then army, navy and air force.
inline constexpr std::uint8_t kTypeSawmill = 0;
inline constexpr std::uint8_t kTypeCity = 1;
inline constexpr std::uint8_t kTypeIronMine = 2;
inline constexpr std::uint8_t kTypeBase = 3;
inline constexpr std::uint8_t kTypeIgloo = 4;
inline constexpr std::uint8_t kTypeDesertCity = 5;
inline constexpr std::uint8_t kTypeForestCity = 6;
inline constexpr std::uint8_t kTypeOilField = 7;
inline constexpr std::uint8_t kTypeGoldMine = 8;
inline constexpr std::uint8_t kTypeMetropolis = 9;
inline constexpr std::uint8_t kTypeFlag = 10;
inline constexpr std::uint8_t kTypeSoldier = 11;
inline constexpr std::uint8_t kTypeAlphaWarrior = 12;
inline constexpr std::uint8_t kTypeBulldozer = 13;
inline constexpr std::uint8_t kTypeTruck = 14;
inline constexpr std::uint8_t kTypeTransporter = 15;
inline constexpr std::uint8_t kTypePorcupine = 16;
inline constexpr std::uint8_t kTypePanther = 17;
inline constexpr std::uint8_t kTypeM31 = 18;
inline constexpr std::uint8_t kTypeElf = 19;
inline constexpr std::uint8_t kTypeCommando = 20;
inline constexpr std::uint8_t kTypeStriker = 21;
inline constexpr std::uint8_t kTypeTiger = 22;
inline constexpr std::uint8_t kTypeGrizzli = 23;
inline constexpr std::uint8_t kTypePatriot = 24;
inline constexpr std::uint8_t kTypeArtillery = 25;
inline constexpr std::uint8_t kTypeAirFreedom = 26;
inline constexpr std::uint8_t kTypeScorpion = 27;
inline constexpr std::uint8_t kTypeScud = 28;
inline constexpr std::uint8_t kTypeCorvane = 29;
inline constexpr std::uint8_t kTypeScout = 30;
inline constexpr std::uint8_t kTypeCargo = 31;
inline constexpr std::uint8_t kTypeDestroyer = 32;
inline constexpr std::uint8_t kTypeShark = 33;
inline constexpr std::uint8_t kTypeShooter = 34;
inline constexpr std::uint8_t kTypeCaptain = 35;
inline constexpr std::uint8_t kTypeHawkEye = 36;
inline constexpr std::uint8_t kTypePredator = 37;
inline constexpr std::uint8_t kTypeHercule = 38;
inline constexpr std::uint8_t kTypeApache = 39;
inline constexpr std::uint8_t kTypeEagle = 40;
inline constexpr std::uint8_t kTypeFalcon = 41;
inline constexpr std::uint8_t kTypeFurtif = 42;
inline constexpr std::uint8_t kTypeNuclear = 43;
inline constexpr std::uint8_t kLastStructure = 9; // cities, mines and bases come first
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
