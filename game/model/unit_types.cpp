// Unit-type table and strengths.
#include "game/model/unit_types.h"

namespace corvane {

namespace {
// Builds the whole table at compile time; the array starts zeroed, so every field not written
// below stays 0.
constexpr std::array<UnitType, kUnitTypeCount> MakeTable() {
    std::array<UnitType, kUnitTypeCount> t{};
    // Rows 0 to 9 are the structures: all their ratings are 0, and each picture number equals its
    // row, so type 3 shows picture 3.
    for (std::uint8_t i = 0; i < 10; ++i)
        t[i] = {0, 0, 0, 0, 0, i};
    //        Ang Luft Vert Rwt Geschw. picture
    t[10] = {0, 0, 1, 0, 0, 49};    // Flagge
    t[11] = {1, 0, 2, 1, 4, 17};    // Soldat
    t[12] = {3, 0, 3, 1, 5, 47};    // AlphaWarrior
    t[13] = {1, 0, 1, 1, 5, 28};    // Bulldozer
    t[14] = {1, 0, 1, 1, 5, 29};    // Laster
    t[15] = {1, 0, 3, 1, 9, 14};    // Transporter
    t[16] = {0, 0, 10, 0, 0, 48};   // Porcupine
    t[17] = {3, 0, 3, 1, 8, 10};    // Panther
    t[18] = {4, 0, 4, 1, 5, 11};    // M-31
    t[19] = {4, 0, 5, 1, 10, 12};   // Elf
    t[20] = {2, 0, 3, 1, 10, 13};   // Commando
    t[21] = {6, 0, 6, 4, 0, 24};    // Striker
    t[22] = {8, 0, 5, 2, 7, 15};    // Tiger
    t[23] = {7, 2, 7, 1, 8, 22};    // Grizzli
    t[24] = {6, 0, 10, 10, 0, 23};  // Patriot
    t[25] = {11, 0, 3, 5, 11, 20};  // Artillery
    t[26] = {0, 12, 5, 6, 10, 26};  // AirFreedom
    t[27] = {13, 2, 11, 1, 10, 18}; // Scorpion
    t[28] = {15, 0, 1, 10, 4, 27};  // Scud
    t[29] = {18, 4, 13, 1, 11, 16}; // Corvane
    t[30] = {4, 0, 5, 1, 20, 34};   // Scout
    t[31] = {0, 0, 5, 1, 18, 39};   // Cargo
    t[32] = {6, 0, 7, 1, 19, 38};   // Destroyer
    t[33] = {6, 0, 8, 1, 15, 37};   // Shark
    t[34] = {8, 3, 10, 7, 19, 35};  // Shooter
    t[35] = {15, 4, 13, 1, 22, 36}; // Captain
    t[36] = {0, 10, 1, 6, 0, 25};   // HawkEye
    t[37] = {5, 3, 3, 1, 18, 42};   // Predator
    t[38] = {0, 0, 5, 1, 14, 41};   // Hercule
    t[39] = {8, 5, 6, 1, 12, 40};   // Apache
    t[40] = {14, 1, 10, 1, 12, 44}; // Eagle
    t[41] = {1, 14, 8, 1, 14, 43};  // Falcon
    t[42] = {9, 12, 10, 1, 15, 45}; // Furtif
    t[43] = {99, 0, 0, 25, 0, 33};  // Nuclear
    return t;
}

// The row handed out for types outside 0..43, so callers of UnitTypeOf always get a reference and
// read zero ratings.
constexpr UnitType kNoRatings{0, 0, 0, 0, 0, 0};

// Returns a percentage: 100 for trucks and non-units, otherwise 100 plus 5 per level, so level 4
// gives 120.
int LevelFactor(const GameObject& o) {
    // A truck's level byte holds its cargo, not experience.
    if (o.type == kTypeTruck || o.Kind() != ObjectKind::Unit)
        return 100;
    return 100 + 5 * static_cast<const Unit&>(o).level;
}

int Rated(int rating, const GameObject& o) {
    // Scales a table rating by level and by current strength, truncating: rating 8, level 2 (110)
    // and strength 50 give 8 * 110 * 50 / 100 = 440.
    return rating * LevelFactor(o) * o.strength / 100;
}

} // namespace

const std::array<UnitType, kUnitTypeCount> UnitTypeTable = MakeTable();

const UnitType& UnitTypeOf(int type) {
    // Negative or too-large types fall back to kNoRatings instead of indexing past the array.
    return type >= 0 && type < kUnitTypeCount ? UnitTypeTable[static_cast<std::size_t>(type)] : kNoRatings;
}

int UnitCost(int type) {
    // Flag, Soldier, AlphaWarrior, Bulldozer, Truck, Porcupine, Cargo and Nuclear have fixed
    // prices; every other type is priced by the formula below.
    switch (type) {
    case 10:
        return 6;
    case 11:
        return 18;
    case 12:
        return 34;
    case 13:
        return 25;
    case 14:
        return 24;
    case 16:
        return 20;
    case 31:
        return 60;
    case 43:
        return 1000;
    default:
        break;
    }
    const UnitType& u = UnitTypeOf(type);
    // Tiger (8 attack, 0 air, 5 defence, 2 range, speed 7) gives 0 + 32 + 8 + 10 + 7 + 10 = 67,
    // and none of the adjustments below apply to it.
    int d = 3 * u.airAttack + 4 * u.attack + 4 * u.range + 2 * u.defence + u.speed + 10;
    // Commando ends up 50 above its formula and Shark 40 above.
    if (type == kTypeCommando || type == kTypeShark)
        d += 40;
    if (type == kTypeCommando)
        d += 10;
    // Covers Predator to the end of the air force; Nuclear has already returned its fixed price
    // above, and HawkEye (36) gets no surcharge.
    if (type >= kTypePredator && type <= kLastAir)
        d += 65;
    if (type >= kFirstNavy && type <= kLastNavy)
        d -= 10;
    // Types with speed 0 cost 5 less: Striker gives 24 + 16 + 12 + 0 + 10 = 62, minus 5 is 57.
    return u.speed == 0 ? d - 5 : d;
}

namespace {
// Cities fire back with their fort, mines not at all, units by their rating.
int StrengthFor(const GameObject& o, std::uint8_t UnitType::*rating) {
    // rating points to the UnitType column to read, so one function serves both attack and air
    // attack.
    switch (o.Kind()) {
    case ObjectKind::City:
        return 3 * o.strength;
    case ObjectKind::Mine:
        return 0;
    case ObjectKind::Unit:
        return Rated(UnitTypeOf(o.type).*rating, o);
    }
    // Reached only for a kind the switch does not list.
    return 0;
}
} // namespace

int AttackStrength(const GameObject& o) {
    return StrengthFor(o, &UnitType::attack);
}

int AirAttackStrength(const GameObject& o) {
    return StrengthFor(o, &UnitType::airAttack);
}

int DefenceStrength(const GameObject& o) {
    switch (o.Kind()) {
    case ObjectKind::City:
        return 6 * o.strength;
    case ObjectKind::Mine:
        return 0;
    case ObjectKind::Unit:
        // Defence counts double before scaling: a Tiger (defence 5) at level 0 and strength 100
        // gives 10 * 100 * 100 / 100 = 1000.
        return Rated(2 * UnitTypeOf(o.type).defence, o);
    }
    return 0;
}

} // namespace corvane
