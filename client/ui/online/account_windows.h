// The setup wizard of a first login and the account settings sheet "Corvanet Account".
#pragma once

#include "client/net/login.h"

class QWidget;

namespace corvane {

class OnlineConnection;

// The wizard (Agreement, Login, Server, Info) over the stored identity. Finish writes the server, the
// packet size, the alias, the e-mail, the location and where the player heard of the game (the password
// and the real name only once a login took them) and returns true with `identity` filled.
bool RunSetupWizard(QWidget* parent, Identity& identity);

// Command 32790. Logged in, it reads the account from the server ("UPDREG GETINFO") and sends what the
// player changed ("UPDREG"); returns true when the sheet was closed with OK. connectAfter is set when the
// player pressed "&Geh" (the caller posts the connect command).
bool RunAccountSheet(QWidget* parent, OnlineConnection& connection, bool& connectAfter);

} // namespace corvane
