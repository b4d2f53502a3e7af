// Sending object records: a changed city, mine or unit goes to the server as its record, while the
// connection allows it; after a lost connection every own object is sent again.
#include "game/play/record_sending.h"

#include "game/model/string_table.h"
#include "protocol/object_records.h"

namespace corvane {
namespace {

bool MaySend(const PlaySession& ctx, ObjectKind kind) {
    const auto state = ctx.server.State();
    return kind == ObjectKind::Mine ? state == ConnectionState::InGame : state >= ConnectionState::LoggedIn;
}

void Send(PlaySession& ctx, GameObject& object, const GameObject* source, unsigned mask, ObjectKind kind,
          const char* wrongKindText, int statusId) {
    if (object.Kind() != kind || (source && source->Kind() != kind)) {
        ctx.User().ShowText(wrongKindText);
        return;
    }
    ApplyMask(object, source, mask);
    ctx.doc.ObjectChanged(object);
    // Every changed object passes here, online or not: the windows follow it before the record goes.
    ctx.GameChanged({GameChange::What::Object, object.owner, object.id});
    if (!MaySend(ctx, kind))
        return;
    ctx.User().ShowStatus(statusId);
    const auto record = ObjectRecord(object);
    ctx.server.SendBytes(record);
}

} // namespace

void SendCity(PlaySession& ctx, GameObject& city, const GameObject* source, unsigned mask) {
    Send(ctx, city, source, mask, ObjectKind::City, "Not City!!", str::kSendingCity);
}

void SendMine(PlaySession& ctx, GameObject& mine, const GameObject* source, unsigned mask) {
    Send(ctx, mine, source, mask, ObjectKind::Mine, "Not Resource!!", str::kSendingMine);
}

void SendUnit(PlaySession& ctx, GameObject& unit, const GameObject* source, unsigned mask) {
    Send(ctx, unit, source, mask, ObjectKind::Unit, "Not Unit!!", str::kSendingUnit);
}

void SendObject(PlaySession& ctx, GameObject& object) {
    switch (object.Kind()) {
    case ObjectKind::City:
        SendCity(ctx, object);
        break;
    case ObjectKind::Mine:
        SendMine(ctx, object);
        break;
    case ObjectKind::Unit:
        SendUnit(ctx, object);
        break;
    }
}

void ResendAllObjects(PlaySession& ctx) {
    auto& user = ctx.User();
    user.ProgressBegin(str::kSynchronisingUnits, static_cast<int>(ctx.doc.objects.Size()));
    int count = 0;
    for (auto& o : ctx.doc.objects) {
        if (o.owner == ctx.doc.localPlayer)
            SendObject(ctx, o);
        if (++count % 50 == 0)
            user.ProgressAdvance(50);
    }
    user.ProgressEnd();
    const bool automated =
        ctx.doc.localPlayer < kPlayerSlots && ctx.doc.players[ctx.doc.localPlayer].IsAutomated();
    if (!automated)
        user.ShowMessage(str::kGameRestored);
}

} // namespace corvane
