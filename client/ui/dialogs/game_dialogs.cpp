// The rules' dialog requests, each to its window.
#include "game_dialogs.h"

#include "announcement_dialogs.h"
#include "base_window.h"
#include "city_window.h"
#include "mine_window.h"

#include "../sound/sound_system.h"

namespace corvane {
namespace {

QString PlayerName(const CCorvane95Doc& doc, int slot) {
    if (slot < 0 || slot >= kPlayerSlots)
        return {};
    return RecordText(doc.players[static_cast<std::size_t>(slot)].Name());
}

} // namespace

std::uint16_t OpenRuleDialog(DialogEnv& env, const DialogRequest& request) {
    switch (request.kind) {
    case DialogKind::Base:
        // Sent only right after the base was founded: the news first, then the base itself.
        ShowAnnouncement(env.parent, Announcement::BaseEstablished);
        return RunBaseWindow(env, request.objectId, false);
    case DialogKind::BaseView:
        return RunBaseWindow(env, request.objectId, true);
    case DialogKind::CityView:
        RunCityWindow(env, request.objectId, true);
        return 0;
    case DialogKind::Mine:
        RunMineWindow(env, request.objectId, request.otherId);
        return 0;
    case DialogKind::NewUnit:
        ShowNewUnitDialog(env, request.objectId, request.otherId, request.unitType);
        return 0;
    case DialogKind::Dead:
        ShowDeadPicture(env.parent, PlayerName(env.Doc(), request.unitType));
        return 0;
    case DialogKind::Victory:
        // The fanfare replaces the background (a loaded piece would keep playing otherwise), which
        // comes back when the picture closes.
        StopMusic();
        PlayMusic("Victory.mds", false);
        ShowVictoryPicture(env.parent, PlayerName(env.Doc(), request.unitType));
        StopMusic();
        StartBackgroundMusic();
        return 0;
    }
    return 0;
}

} // namespace corvane
