// The setup wizard of a first login and the account settings sheet "Corvanet Account".
#pragma once

#include "account_pages.h"

#include "client/net/login.h"

#include <QDialog>
#include <QWizard>

#include <vector>

class QTabWidget;

namespace corvane {

class OnlineConnection;

// Agreement, Login, Server and Info over the identity the login read. Finish writes the server, the
// packet size, the alias, the e-mail, the location and where the player heard of the game; the password
// and the real name are only handed on, for the login to store once the server took them.
class SetupWizard final : public QWizard {
    Q_OBJECT
public:
    SetupWizard(const Identity& identity, QWidget* parent = nullptr);
    // Everything the pages hold, the password and the real name included.
    const Identity& Values() const { return context_.values; }
    void accept() override;

private:
    AccountContext context_;
    std::vector<AccountPage*> pages_;
};

// Command 32790: Login, Server and Info as tabs. Logged in, it reads the account from the server
// ("UPDREG GETINFO") and sends what the player changed ("UPDREG"); a refused change keeps it open and a
// broken connection closes it.
class AccountSheet final : public QDialog {
    Q_OBJECT
public:
    AccountSheet(OnlineConnection& connection, QWidget* parent = nullptr);
    // The connection broke while the sheet talked to the server: it closes, or never opens.
    bool Lost() const { return context_.lost; }
    // Closed with "&Geh": the caller posts the connect command.
    bool ConnectAfter() const { return goPressed_ && result() == QDialog::Accepted; }
    void accept() override;

private:
    void Fill(OnlineConnection& connection);
    void WriteAll();
    AccountContext context_;
    QTabWidget* tabs_ = nullptr;
    std::vector<AccountPage*> pages_;
    bool goPressed_ = false;
};

// The wizard, modal; true when it was ended with Finish, with `identity` then holding its values.
bool RunSetupWizard(QWidget* parent, Identity& identity);

// The sheet, modal; true when it was closed with OK. connectAfter is set when the player pressed "&Geh".
bool RunAccountSheet(QWidget* parent, OnlineConnection& connection, bool& connectAfter);

} // namespace corvane
