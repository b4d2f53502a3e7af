// The game document: creation, objects, names.
#include "game/model/corvane95_doc.h"

#include <atomic>
#include <filesystem>

namespace corvane {

void CCorvane95Doc::LoadNameFiles(const std::string& directory) {
    // Each list is replaced from its own file in the given directory.
    const std::filesystem::path dir(directory);
    unitNames = LoadUnitNames((dir / "UnitNames.txt").string());
    unitDescriptions = LoadUnitDescriptions((dir / "UnitDescriptions.txt").string());
    cityNames.Load((dir / "CityNames.txt").string());
}

const std::string& CCorvane95Doc::UnitName(int type) const {
    // It is static because the result is returned by reference, and any type outside unitNames,
    // negative ones included, gets it.
    static const std::string kFallback = "Unit";
    return type >= 0 && type < static_cast<int>(unitNames.size()) ? unitNames[static_cast<std::size_t>(type)]
                                                                  : kFallback;
}

void CCorvane95Doc::NewGame(std::uint32_t now, RandomSource& random) {
    // Leaves the grid, the name lists, changeListener and the placement log as they are, and tells
    // no listener.
    objects.Clear();
    // With this reset, the first AddObject call with id 0 gets id 1.
    lastObjectId = 0;
    for (auto& p : players)
        p = PlayerRecord{};
    localPlayer = kNoPlayer;
    playerCount = 0;
    slotCount = kPlayerSlots;
    gameCreated = turnTime = now;
    turnNumber = 0;
    gameOptions = 0;
    settings = GameSettings{};
    lastLandUnit = 29;
    lastNavyUnit = 35;
    lastAirUnit = 43;
    // Below(65536) covers the whole uint16 range.
    cityNameCounter = static_cast<std::uint16_t>(random.Below(65536));
}

GameObject* CCorvane95Doc::AddObject(std::unique_ptr<GameObject> object, std::uint16_t id) {
    // A nonzero id leaves lastObjectId unchanged.
    if (id == 0)
        id = ++lastObjectId;
    object->id = id;
    GameObject* added = objects.PushFront(std::move(object));
    placements_.Note(added->id, true, objects.Revision());
    if (changeListener)
        changeListener->GameChanged({GameChange::What::Object, added->owner, added->id});
    return added;
}

void CCorvane95Doc::ObjectChanged(const GameObject& object) {
    placements_.Note(object.id, false, objects.Revision());
}

std::uint64_t CCorvane95Doc::NextIdentity() {
    // It is atomic so that documents built on different threads still get distinct identities,
    // starting at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void CCorvane95Doc::RemoveObject(GameObject* object) {
    // Owner and id are captured first, because Unlink hands back ownership and the discarded
    // unique_ptr deletes the object at the end of that statement.
    const GameChange gone{GameChange::What::ObjectGone, object->owner, object->id};
    objects.Unlink(object);
    placements_.Note(gone.objectId, true, objects.Revision());
    if (changeListener)
        changeListener->GameChanged(gone);
}

} // namespace corvane
