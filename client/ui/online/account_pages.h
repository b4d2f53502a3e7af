// The pages that the setup wizard and the account sheet share (Agreement, Login, Server, Info), what
// each checks, and how it applies itself: written to the settings, and, while logged in, sent to the
// server with "UPDREG".
#pragma once

#include "client/net/login.h"

#include <QString>
#include <QWizardPage>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace corvane {

class OnlineConnection;

namespace account_text {
inline constexpr const char* kPasswordsDiffer = "Fehler! Paßwörter sind nicht identisch!";
inline constexpr const char* kOnlyLetters = "Sie dürfen nur Zahlen oder Buchstaben in dieses Feld eintragen.";
inline constexpr const char* kFillAllFields = "Sie müssen alle Felder ausfüllen um fortzufahren";
inline constexpr const char* kAskPasswordChange =
    "  Dies ändert Ihr Paßwort für diesen Server.\nSind Sie sicher, daß Sie fortfahren möchten?";
} // namespace account_text

// The file of server addresses in the program folder, and our own pages that stand in for the service's
// status page and control centre (there is no web service; nothing about the player goes into a URL).
inline constexpr const char* kServersFile = "Servers.Txt";
inline constexpr const char* kStatusPage = "server-status.html";
inline constexpr const char* kControlCentrePage = "control-centre.html";

// What "UPDREG GETINFO" gives in place of the password: the server keeps only a hash. Sent back as it
// is, it leaves the password unchanged; it is never stored as the password.
inline constexpr const char* kPasswordPlaceholder = "********";

// The packet sizes of the slider's seven positions.
inline constexpr int kPacketSizes[] = {256, 512, 1024, 2048, 4096, 8192, 65536};
// The first position whose size is not smaller than `size` (the last for anything larger).
int PacketSizePosition(int size);
int PacketSizeAt(int position);

// The alias as stored and sent: trimmed, its first letter upper case.
QString NormalisedAlias(const QString& typed);
// Letters, blanks, "-" and ".".
bool AliasCharactersValid(const QString& alias);
// At least 3 characters, with a ':' that stands neither first nor last.
bool ServerAddressValid(const QString& address);

// The Info page's fields as typed; the check trims the name and the location first.
enum class InfoField { None, RealName, Location, Email };
struct InfoProblem {
    InfoField field = InfoField::None; // where the focus goes
    const char* message = nullptr;     // null when all is well
};
InfoProblem CheckInfo(QString realName, QString location, const QString& email);

// What the pages work on: the values they show and, for the sheet, the connection.
struct AccountContext {
    bool wizard = false;
    OnlineConnection* connection = nullptr; // the sheet's; null in the wizard
    bool loggedIn = false;
    Identity values;            // shown in the pages (the server's while logged in), Windows-1252
    std::string storedPassword; // what the Login page compares the typed password with
    std::string storedRealName; // the setting, which "&Geh" looks at
    std::string server;         // the address setting
    bool lost = false;          // the connection broke during an exchange: the sheet closes
};

// Every page shows the service's banner and a heading; the sheet uses tabTitle on its tab.
class AccountPage : public QWizardPage {
    Q_OBJECT
public:
    AccountPage(AccountContext& context, const QString& tabTitle, const QString& heading, QWidget* parent);
    const QString& TabTitle() const { return tabTitle_; }
    // The sheet's OK: check, talk to the server where the page must, write the page's settings. False
    // keeps the sheet open (the message has been shown).
    virtual bool Apply() { return true; }
    // The page's values into context.values, for the sheet's closing "UPDREG" and the wizard's Finish.
    virtual void Collect() {}

protected:
    // Where the page's own widgets go, under the banner and the heading.
    QWidget* Body() const { return body_; }
    AccountContext& context_;

private:
    QString tabTitle_;
    QWidget* body_;
};

class AgreementPage final : public AccountPage {
    Q_OBJECT
public:
    AgreementPage(AccountContext& context, QWidget* parent = nullptr);
};

class LoginPage final : public AccountPage {
    Q_OBJECT
public:
    LoginPage(AccountContext& context, QWidget* parent = nullptr);
    bool isComplete() const override;
    bool validatePage() override;
    bool Apply() override;
    void Collect() override;

private:
    bool Check();
    bool PasswordChanged() const;
    void UpdateConfirmation();
    QLineEdit* alias_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

class ServerPage final : public AccountPage {
    Q_OBJECT
public:
    ServerPage(AccountContext& context, QWidget* parent = nullptr);
    bool isComplete() const override;
    bool Apply() override;
    void Collect() override;

signals:
    // "&Geh": close the sheet with OK, then connect.
    void GoPressed();

private:
    QString Address() const;
    QComboBox* address_;
    QSlider* speed_;
    QPushButton* go_;
};

class InfoPage final : public AccountPage {
    Q_OBJECT
public:
    InfoPage(AccountContext& context, QWidget* parent = nullptr);
    bool isComplete() const override;
    bool validatePage() override;
    bool Apply() override;
    void Collect() override;

private:
    bool Check(); // with messages
    QLineEdit* realName_;
    QLineEdit* location_;
    QLineEdit* email_;
    QComboBox* where_;
};

// A field of "UPDREG", whose fields are split at "/": a "/" in it goes out as "_", as in "REG".
std::string UpdateField(std::string value);

// One "UPDREG" after the integrity exchange. The server's answer other than "OK" is shown over parent;
// false then, and when the connection broke (context.lost is set).
bool SendAccountUpdate(QWidget* parent, AccountContext& context, const std::string& line);

// A page of our own beside the program (the status page, the control centre) in the desktop's browser.
void OpenLocalPage(const char* fileName);

} // namespace corvane
