// Object ids across the seats, and the list order a client reads.
#include "server/game/server_game_state.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace corvane {
namespace {

constexpr std::int64_t kLastId = 0xFFFF;

bool InUse(const CCorvane95Doc& doc, std::uint16_t id) {
    return doc.objects.FindById(id) != nullptr;
}

// lastObjectId stays at or above every id in the game, so the one after it is free while there is one.
std::optional<std::uint16_t> NextFreeId(CCorvane95Doc& doc) {
    if (doc.lastObjectId < kLastId)
        return static_cast<std::uint16_t>(doc.lastObjectId + 1);
    std::bitset<kLastId + 1> used;
    for (const auto& o : doc.objects)
        used.set(o.id);
    for (std::size_t id = 1; id <= kLastId; ++id)
        if (!used.test(id))
            return static_cast<std::uint16_t>(id);
    return std::nullopt;
}

} // namespace

std::uint16_t ServerId(const ServerGameState& state, int slot, std::int64_t clientId) {
    if (clientId <= 0 || clientId > kLastId || slot < 0 || slot >= kPlayerSlots)
        return 0;
    const auto id = static_cast<std::uint16_t>(clientId);
    const auto& ids = state.seats[static_cast<std::size_t>(slot)].ids;
    const auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
}

GameObject* FindFor(const ServerGameState& state, int slot, std::int64_t clientId) {
    const std::uint16_t id = ServerId(state, slot, clientId);
    return id ? state.doc.objects.FindById(id) : nullptr;
}

std::optional<std::uint16_t> TakeNewId(ServerGameState& state, int slot, std::int64_t clientId) {
    if (clientId <= 0 || clientId > kLastId || slot < 0 || slot >= kPlayerSlots)
        return std::nullopt;
    auto& ids = state.seats[static_cast<std::size_t>(slot)].ids;
    const auto wanted = static_cast<std::uint16_t>(clientId);
    std::optional<std::uint16_t> id = wanted;
    if (InUse(state.doc, wanted)) {
        id = NextFreeId(state.doc);
        if (!id)
            return std::nullopt;
        ids[wanted] = *id;
    } else {
        ids.erase(wanted); // the client means the new object by it from now on
    }
    state.doc.lastObjectId = std::max(state.doc.lastObjectId, *id);
    return id;
}

void AlignLastObjectId(CCorvane95Doc& doc) {
    std::uint16_t highest = 1;
    for (const auto& o : doc.objects)
        highest = std::max(highest, o.id);
    doc.lastObjectId = highest;
}

void ReverseObjectList(CCorvane95Doc& doc) {
    ObjectList reversed;
    while (GameObject* first = doc.objects.First())
        reversed.PushFront(doc.objects.Unlink(first));
    doc.objects.Swap(reversed);
}

} // namespace corvane
