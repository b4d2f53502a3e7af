// The check of an object record sent by a player.
#include "game/rules/record_rules.h"

namespace corvane {

Verdict CheckObjectRecord(const CCorvane95Doc& doc, int player, ObjectKind kind, std::uint16_t id,
                          int recordOwner) {
    const GameObject* object = id ? doc.objects.FindById(id) : nullptr;
    if (!object || object->Kind() != kind || object->owner != player || recordOwner != player)
        return Verdict::Silent();
    return Verdict::Ok();
}

} // namespace corvane
