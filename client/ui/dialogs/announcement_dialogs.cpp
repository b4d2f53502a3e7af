// The picture dialogs that announce a founded base or a conquest, the new unit of finished research, a
// (placeholder until the window is built)
#include "announcement_dialogs.h"

namespace corvane {

void ShowAnnouncement(QWidget*, Announcement, const QString&) {}
void ShowNewUnitDialog(DialogEnv&, std::uint16_t, std::uint16_t, int) {}
void ShowDeadPicture(QWidget*, const QString&) {}
void ShowVictoryPicture(QWidget*, const QString&) {}

} // namespace corvane
