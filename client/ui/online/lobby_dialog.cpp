// Stand-in until the lobby is built.
#include "lobby_dialog.h"

namespace corvane {

int RunLobby(QWidget*, OnlineConnection&, const OpenOnlineGameFn&) {
    return QDialog::Rejected;
}

} // namespace corvane
