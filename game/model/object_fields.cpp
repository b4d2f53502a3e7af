// Writing, reading and copying an object's fields by its kind's one field list.
#include "game/model/object_fields.h"

#include <stdexcept>

namespace corvane {
namespace {

// A span longer than the kind needs is accepted; the bytes past the fields are neither written nor
// read.
void RequireRoom(const GameObject& object, std::size_t size) {
    if (size < ObjectFieldBytes(object.Kind()))
        throw std::logic_error("Too little room for an object's fields");
}

} // namespace

void PutObjectFields(const GameObject& object, std::span<std::uint8_t> out) {
    RequireRoom(object, out.size());
    // Fields are packed back to back in list order, and p moves by each field's width with no
    // padding. A unit takes 2 (id) + 5 + 1 (moves) + 1 (level) + 2 (carrier) + 1 (flags) = 12
    // bytes, a mine 9 and a city 27.
    VisitObject(object, [&]<class Obj>(const Obj& o) {
        std::uint8_t* p = out.data();
        ForEachField<Obj>([&](const auto& field) {
            PutFieldValue(p, o.*field.member);
            p += field.kWidth;
        });
    });
}

// The id is overwritten along with every other field.
void GetObjectFields(GameObject& object, std::span<const std::uint8_t> in) {
    RequireRoom(object, in.size());
    VisitObject(object, [&]<class Obj>(Obj& o) {
        const std::uint8_t* p = in.data();
        ForEachField<Obj>([&](const auto& field) {
            GetFieldValue(p, o.*field.member);
            p += field.kWidth;
        });
    });
}

void CopyMaskedFields(GameObject& target, const GameObject& source, unsigned mask) {
    // Equal kinds make the static_cast below valid. Fields listed with mask 0, the id and a unit's
    // level, are never copied.
    if (source.Kind() != target.Kind())
        return;
    VisitObject(target, [&]<class Obj>(Obj& t) {
        const auto& s = static_cast<const Obj&>(source);
        ForEachField<Obj>([&](const auto& field) {
            if (field.mask & mask)
                t.*field.member = s.*field.member;
        });
    });
}

} // namespace corvane
