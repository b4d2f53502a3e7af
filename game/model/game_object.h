// The objects on the battlefield (cities, mines, bases, flags and units) and the list that owns them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

enum class ObjectKind : char { City = 'C', Mine = 'M', Unit = 'U' };

// Unit types 0-9 are structures, 10 the flag, 11-29 army, 30-35 navy, 36-43 air force.
ObjectKind KindOfType(std::uint8_t type);

class GameObject {
public:
    virtual ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectKind Kind() const { return kind_; }
    GameObject* Next() const { return next_; }
    GameObject* Previous() const { return previous_; }

    std::uint16_t id = 0;
    std::uint8_t type = 0;
    std::uint8_t owner = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t strength = 0;

protected:
    explicit GameObject(ObjectKind kind) : kind_(kind) {}

private:
    friend class ObjectList;
    ObjectKind kind_;
    GameObject* next_ = nullptr;
    GameObject* previous_ = nullptr;
};

enum CityFlags : std::uint8_t {
    kCityBank = 0x01,
    kCityTechnology = 0x02,
    kCityUniversity = 0x04,
    kCityFactory = 0x08,
    kCityFort = 0x10,
    kCityFixedTax = 0x20, // the tax rate is kept as set: the one mark a city's owner changes by its record
    kCityFactoryBuilding = 0x40,
    kCityOverTaxed = 0x80,
};

class City final : public GameObject {
public:
    static constexpr std::size_t kNameSize = 14;
    City() : GameObject(ObjectKind::City) {}

    std::string Name() const; // Windows-1252, up to the NUL
    void SetName(std::string_view name);
    bool Starving() const { return food & 0x80; }
    // Takes over every field of another city, but not its place in a list: a working copy for
    // reckoning what a turn or another tax rate would do, without touching the city itself.
    void CopyStateFrom(const City& other);

    std::uint16_t population = 0; // inhabitants / 10
    std::uint8_t taxRate = 0;
    std::uint8_t food = 0; // bit 7: starving
    std::uint8_t cityFlags = 0;
    std::uint8_t research = 0;
    std::array<char, kNameSize> name{};
};

enum MineFlags : std::uint8_t { kMineFactory = 0x01, kMineTruckAssigned = 0x02 };

class Mine final : public GameObject {
public:
    Mine() : GameObject(ObjectKind::Mine) {}
    std::uint8_t amount = 1;
    std::uint8_t mineFlags = 0;
};

class Unit final : public GameObject {
public:
    Unit() : GameObject(ObjectKind::Unit) {}
    std::uint8_t moves = 10; // moves left + 10
    std::uint8_t level = 0;  // a truck's cargo instead: kind in the high nibble, quantity in the low
    std::uint16_t carrier = 0;
    std::uint8_t unitFlags = 0;
};

std::unique_ptr<GameObject> MakeObject(ObjectKind kind);

// Newest first. The list owns its objects; pointers stay valid until the object is removed.
class ObjectList {
public:
    ObjectList() = default;
    ~ObjectList() { Clear(); }
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    GameObject* First() const { return head_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Counts every object put in or taken out, and every clear or swap, so that whoever keeps something
    // derived from the list can tell whether it changed behind their back.
    std::uint32_t Revision() const { return revision_; }

    GameObject* PushFront(std::unique_ptr<GameObject> object);
    // Unlinks the object and hands it back; the caller decides whether it dies.
    std::unique_ptr<GameObject> Unlink(GameObject* object);
    void Clear();
    void Swap(ObjectList& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(size_, other.size_);
        ++revision_;
        ++other.revision_;
    }
    GameObject* FindById(std::uint16_t id) const;

    // Iteration in list order; removing the current object while iterating is safe
    // when the loop fetched Next() first.
    class Iterator {
    public:
        explicit Iterator(GameObject* p) : p_(p) {}
        GameObject& operator*() const { return *p_; }
        GameObject* operator->() const { return p_; }
        Iterator& operator++() {
            p_ = p_->Next();
            return *this;
        }
        bool operator==(const Iterator& o) const = default;

    private:
        GameObject* p_;
    };
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    GameObject* head_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t revision_ = 0;
};

} // namespace corvane
