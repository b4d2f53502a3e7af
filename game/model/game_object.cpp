// Objects and the object list.
#include "game/model/game_object.h"

#include "game/model/object_fields.h"

#include <algorithm>
#include <cstring>

namespace corvane {

ObjectKind KindOfType(std::uint8_t type) {
    // Types 1, 4, 5, 6 and 9 are cities, types 0, 2, 7 and 8 are mines, and every other value, 3
    // and 10 to 255 included, is a unit.
    switch (type) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 9:
        return ObjectKind::City;
    case 0:
    case 2:
    case 7:
    case 8:
        return ObjectKind::Mine;
    default:
        return ObjectKind::Unit;
    }
}

void City::CopyStateFrom(const City& other) {
    // Copies exactly the members listed by ForEachField<City>, and anything outside that list
    // keeps this city's value.
    ForEachField<City>([&](const auto& field) { this->*field.member = other.*field.member; });
}

std::string City::Name() const {
    return std::string(name.data(), strnlen(name.data(), kNameSize));
}

void City::SetName(std::string_view text) {
    name.fill(0);
    // The name is truncated to kNameSize - 1 bytes so the array always ends in a NUL.
    std::copy_n(text.data(), std::min(text.size(), kNameSize - 1), name.data());
}

std::unique_ptr<GameObject> MakeObject(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::City:
        return std::make_unique<City>();
    case ObjectKind::Mine:
        return std::make_unique<Mine>();
    case ObjectKind::Unit:
        return std::make_unique<Unit>();
    }
    // This is reached only for a value outside the three kinds.
    return nullptr;
}

GameObject* ObjectList::PushFront(std::unique_ptr<GameObject> object) {
    // The list takes ownership, and objects live as raw pointers until Unlink hands them back or
    // Clear deletes them.
    GameObject* p = object.release();
    p->previous_ = nullptr;
    p->next_ = head_;
    if (head_)
        head_->previous_ = p;
    head_ = p;
    ++size_;
    // Each insertion, removal and clear bumps the revision that the document passes to its
    // placement log.
    ++revision_;
    return p;
}

std::unique_ptr<GameObject> ObjectList::Unlink(GameObject* p) {
    // p must be in this list, and when p is the head, with no predecessor, head_ moves on to its
    // successor.
    if (p->previous_)
        p->previous_->next_ = p->next_;
    else
        head_ = p->next_;
    if (p->next_)
        p->next_->previous_ = p->previous_;
    p->next_ = p->previous_ = nullptr;
    --size_;
    ++revision_;
    return std::unique_ptr<GameObject>(p);
}

void ObjectList::Clear() {
    while (head_) {
        GameObject* next = head_->next_;
        delete head_;
        head_ = next;
    }
    size_ = 0;
    ++revision_;
}

GameObject* ObjectList::FindById(std::uint16_t id) const {
    // The search starts from the newest object, so with duplicate ids the last one pushed is
    // found.
    for (GameObject* p = head_; p; p = p->next_)
        if (p->id == id)
            return p;
    return nullptr;
}

} // namespace corvane
