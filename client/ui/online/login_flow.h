// The login: the setup wizard when the identity is incomplete, the connect with its progress window, the
// greeting, "LOGIN" or a new account, and what each answer of the server leads to.
#pragma once

class QWidget;

namespace corvane {

class OnlineConnection;

// interactive: the connect command and the command-line start; the reconnect after a lost connection is
// not. True when logged in (the connection in state 2); otherwise there is no socket afterwards.
bool RunLogin(QWidget* parent, OnlineConnection& connection, bool interactive);

} // namespace corvane
