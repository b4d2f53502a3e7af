// The fields of each kind of object in the order and widths the game stream and the object records both
// carry them, from the id on, with the field mask that takes each one over: one list per kind.
#pragma once

#include "base/byte_stream.h"
#include "game/model/game_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>

namespace corvane {

// Field masks: which fields a send takes over from its source object. The bits after kMaskStrength mean
// something else for each kind.
enum RecordMask : unsigned {
    kMaskOwner = 0x01,
    kMaskType = 0x02,
    kMaskPosition = 0x04,
    kMaskStrength = 0x08,
    // cities
    kMaskCityName = 0x10,
    kMaskCityPopulation = 0x20,
    kMaskCityTax = 0x40,
    kMaskCityFood = 0x80,
    kMaskCityResearch = 0x100,
    kMaskCityFlags = 0x200,
    // mines
    kMaskMineAmount = 0x10,
    kMaskMineFlags = 0x20,
    // units
    kMaskUnitFlags = 0x10,
    kMaskUnitCarrier = 0x20,
    kMaskUnitMoves = 0x40,
};

template <class Owner, class T>
struct ObjectField {
    T Owner::*member;
    unsigned mask; // 0: no mask takes the field over
    static constexpr std::size_t kWidth = sizeof(T);
};

template <class Owner, class T>
constexpr ObjectField<Owner, T> Field(T Owner::*member, unsigned mask = 0) {
    return {member, mask};
}

inline constexpr auto kCommonFields = std::tuple{Field(&GameObject::id),
                                                 Field(&GameObject::type, kMaskType),
                                                 Field(&GameObject::owner, kMaskOwner),
                                                 Field(&GameObject::x, kMaskPosition),
                                                 Field(&GameObject::y, kMaskPosition),
                                                 Field(&GameObject::strength, kMaskStrength)};

template <class Obj>
struct FieldsOf;

template <>
struct FieldsOf<City> {
    static constexpr auto kList = std::tuple_cat(
        kCommonFields,
        std::tuple{Field(&City::name, kMaskCityName), Field(&City::population, kMaskCityPopulation),
                   Field(&City::taxRate, kMaskCityTax), Field(&City::food, kMaskCityFood),
                   Field(&City::cityFlags, kMaskCityFlags), Field(&City::research, kMaskCityResearch)});
};

template <>
struct FieldsOf<Mine> {
    static constexpr auto kList =
        std::tuple_cat(kCommonFields, std::tuple{Field(&Mine::amount, kMaskMineAmount),
                                                 Field(&Mine::mineFlags, kMaskMineFlags)});
};

template <>
struct FieldsOf<Unit> {
    // No mask reaches the level: a send carries it as the unit has it.
    static constexpr auto kList =
        std::tuple_cat(kCommonFields, std::tuple{Field(&Unit::moves, kMaskUnitMoves), Field(&Unit::level),
                                                 Field(&Unit::carrier, kMaskUnitCarrier),
                                                 Field(&Unit::unitFlags, kMaskUnitFlags)});
};

// Calls f(field) for every field of the kind, in stored order.
template <class Obj, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, FieldsOf<Obj>::kList);
}

template <class Obj>
constexpr std::size_t FieldBytes() {
    std::size_t n = 0;
    ForEachField<Obj>([&](const auto& field) { n += field.kWidth; });
    return n;
}

constexpr std::size_t ObjectFieldBytes(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::City:
        return FieldBytes<City>();
    case ObjectKind::Mine:
        return FieldBytes<Mine>();
    case ObjectKind::Unit:
        break;
    }
    return FieldBytes<Unit>();
}

inline constexpr std::size_t kLargestFieldBytes =
    std::max({FieldBytes<City>(), FieldBytes<Mine>(), FieldBytes<Unit>()});

// Calls f with the object as its own kind.
template <class F>
decltype(auto) VisitObject(GameObject& o, F&& f) {
    switch (o.Kind()) {
    case ObjectKind::City:
        return f(static_cast<City&>(o));
    case ObjectKind::Mine:
        return f(static_cast<Mine&>(o));
    case ObjectKind::Unit:
        break;
    }
    return f(static_cast<Unit&>(o));
}

template <class F>
decltype(auto) VisitObject(const GameObject& o, F&& f) {
    switch (o.Kind()) {
    case ObjectKind::City:
        return f(static_cast<const City&>(o));
    case ObjectKind::Mine:
        return f(static_cast<const Mine&>(o));
    case ObjectKind::Unit:
        break;
    }
    return f(static_cast<const Unit&>(o));
}

// Little-endian, names as their fixed bytes.
inline void PutFieldValue(std::uint8_t* p, std::uint8_t v) {
    *p = v;
}
inline void PutFieldValue(std::uint8_t* p, std::uint16_t v) {
    PutU16(p, v);
}
template <std::size_t N>
void PutFieldValue(std::uint8_t* p, const std::array<char, N>& v) {
    std::memcpy(p, v.data(), N);
}
inline void GetFieldValue(const std::uint8_t* p, std::uint8_t& v) {
    v = *p;
}
inline void GetFieldValue(const std::uint8_t* p, std::uint16_t& v) {
    v = GetU16(p);
}
template <std::size_t N>
void GetFieldValue(const std::uint8_t* p, std::array<char, N>& v) {
    std::memcpy(v.data(), p, N);
}

// The object's fields as bytes; out holds ObjectFieldBytes(kind) bytes at least.
void PutObjectFields(const GameObject& object, std::span<std::uint8_t> out);
// Every field, the id included, from bytes as PutObjectFields writes them.
void GetObjectFields(GameObject& object, std::span<const std::uint8_t> in);
// Copies the fields whose mask is in mask from source into target; nothing when the kinds differ.
void CopyMaskedFields(GameObject& target, const GameObject& source, unsigned mask);

} // namespace corvane
