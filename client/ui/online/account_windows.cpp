// The setup wizard ("Sheet") and the account sheet ("Corvanet Account") around the account pages.
#include "account_windows.h"

#include "identity_settings.h"
#include "online_connection.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Room for the whole agreement without scrolling at the usual font sizes.
constexpr int kWizardWidth = 540;
constexpr int kWizardHeight = 600;
constexpr int kSheetWidth = 480;

} // namespace

SetupWizard::SetupWizard(const Identity& identity, QWidget* parent) : QWizard(parent) {
    setObjectName(QStringLiteral("setupWizard"));
    setWindowTitle(QStringLiteral("Sheet"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::BackButton, QStringLiteral("< &Zurück"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Weiter >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Fertig stellen"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Abbrechen"));
    button(QWizard::BackButton)->setObjectName(QStringLiteral("back"));
    button(QWizard::NextButton)->setObjectName(QStringLiteral("next"));
    button(QWizard::FinishButton)->setObjectName(QStringLiteral("finish"));
    button(QWizard::CancelButton)->setObjectName(QStringLiteral("cancel"));

    // The context is filled before the pages are made, since each page keeps a reference to it;
    // storedPassword starts as the identity's password, which the Login page compares the typed
    // one with.
    context_.wizard = true;
    context_.values = identity;
    context_.storedPassword = identity.password;
    context_.storedRealName = identity.realName;
    context_.server = ReadServerSetting();
    pages_ = {new AgreementPage(context_, this), new LoginPage(context_, this),
              new ServerPage(context_, this), new InfoPage(context_, this)};
    for (AccountPage* page : pages_)
        addPage(page);
    resize(kWizardWidth, kWizardHeight);
}

void SetupWizard::accept() {
    // Every page collects, the Agreement page included, whose Collect is the base one that does
    // nothing; only then is context_.values complete enough to be written.
    for (AccountPage* page : pages_)
        page->Collect();
    const Identity& v = context_.values;
    WriteServerSetting(context_.server, v.packetSize);
    WriteAlias(v.alias);
    WriteContact(v.email, v.location, v.where);
    QWizard::accept();
}

AccountSheet::AccountSheet(OnlineConnection& connection, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("accountSheet"));
    setWindowTitle(QStringLiteral("Corvanet Account"));
    Fill(connection);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    auto* server = new ServerPage(context_);
    pages_ = {new LoginPage(context_), server, new InfoPage(context_)};
    for (AccountPage* page : pages_)
        tabs_->addTab(page, page->TabTitle());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &AccountSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AccountSheet::reject);
    // The flag is set before accept so ConnectAfter can see it. When accept keeps the sheet open
    // (a page refused, or the server refused the update) or rejects it because the connection
    // broke, the flag is cleared again, so a later plain OK does not count as "&Geh".
    connect(server, &ServerPage::GoPressed, this, [this] {
        goPressed_ = true;
        accept();
        if (result() != QDialog::Accepted)
            goPressed_ = false;
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    setMinimumWidth(kSheetWidth);
}

void AccountSheet::Fill(OnlineConnection& connection) {
    context_.connection = &connection;
    context_.loggedIn = connection.LoggedIn();
    // storedRealName is taken from the settings before a logged-in exchange replaces
    // values.realName with the server's.
    context_.values = ReadIdentity();
    context_.storedRealName = context_.values.realName;
    context_.server = ReadServerSetting();
    if (context_.loggedIn) {
        Identity& v = context_.values;
        const bool done = connection.Exchange([&v](CClientSocket& socket) {
            socket.SendLine("UPDREG GETINFO");
            v.alias = socket.ReadLine();
            v.password = socket.ReadLine();
            v.location = socket.ReadLine();
            v.email = socket.ReadLine();
            v.realName = socket.ReadLine();
        });
        context_.lost = !done;
    }
    // While logged in the server's answer is what a new password is told from.
    context_.storedPassword = context_.values.password;
}

void AccountSheet::accept() {
    // Pages apply in tab order (Login, Server, Info) and the first refusal stops the loop. Pages
    // before it have already applied. For example, a refusal from Info at index 2 shows tab 2 and
    // leaves the sheet open, unless the connection broke, which closes it.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->Apply())
            continue;
        if (context_.lost) {
            reject();
            return;
        }
        tabs_->setCurrentIndex(static_cast<int>(i));
        return;
    }
    const Identity& v = context_.values;
    // The fields go out as alias, password, real name, location, e-mail. Each passes through
    // UpdateField, so a location typed as "A/B" is sent as "A_B". When not logged in, nothing is
    // sent and the settings are written at once.
    if (context_.loggedIn &&
        !SendAccountUpdate(this, context_,
                           "UPDREG " + UpdateField(v.alias) + '/' + UpdateField(v.password) + '/' +
                               UpdateField(v.realName) + '/' + UpdateField(v.location) + '/' +
                               UpdateField(v.email))) {
        if (context_.lost)
            reject();
        return;
    }
    // The settings are written only after every page applied and, while logged in, the server
    // answered "OK", so a refused change leaves them as they were.
    WriteAll();
    QDialog::accept();
}

void AccountSheet::WriteAll() {
    const Identity& v = context_.values;
    WriteServerSetting(context_.server, v.packetSize);
    WriteAlias(v.alias);
    // The server's stand-in is no password: the stored one stays.
    if (v.password != kPasswordPlaceholder)
        WritePassword(v.password);
    WriteContact(v.email, v.location, v.where);
    WriteRealName(v.realName);
}

bool RunSetupWizard(QWidget* parent, Identity& identity) {
    SetupWizard wizard(identity, parent);
    // On Cancel the caller's identity is left untouched; it is overwritten only after Finish.
    if (wizard.exec() != QDialog::Accepted)
        return false;
    identity = wizard.Values();
    return true;
}

bool RunAccountSheet(QWidget* parent, OnlineConnection& connection, bool& connectAfter) {
    // connectAfter is cleared first so it is false on every path, including a sheet that never
    // opens because its first exchange broke the connection.
    connectAfter = false;
    AccountSheet sheet(connection, parent);
    if (sheet.Lost())
        return false;
    const bool ok = sheet.exec() == QDialog::Accepted;
    connectAfter = sheet.ConnectAfter();
    return ok;
}

} // namespace corvane
