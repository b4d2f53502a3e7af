#include "login_flow.h"
#include "../ui_strings.h"
#include "account_windows.h"
#include "identity_settings.h"
#include "online_connection.h"
#include "online_texts.h"
#include "progress_window.h"

#include "game/model/string_table.h"
#include "protocol/scrambling.h"

#include "../command_ids.h"
#include "../dialogs/dialog_support.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <random>

namespace corvane {
namespace {

QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

// A number from 0 to 255 that is never the mask, so that nothing is sent unchanged after the greeting.
std::uint8_t GreetingNumber() {
    static std::mt19937 random{std::random_device{}()};
    std::uint8_t n = kScrambleMask;
    while (n == kScrambleMask)
        n = static_cast<std::uint8_t>(random() % 256);
    return n;
}

} // namespace

bool RunLogin(QWidget* parent, OnlineConnection& connection, bool interactive) {
    (void)interactive; // the news before the greeting come with the mail
    connection.Delete();
    Identity id = ReadIdentity();
    if (!IdentityComplete(id) && !RunSetupWizard(parent, id))
        return false;

    const std::string server = ReadServerSetting();
    const ServerAddress address = SplitServerAddress(server);
    auto progress = std::make_unique<ProgressWindow>(
        Utf(online_text::kConnectingTo).arg(QString::fromStdString(address.host)), parent);
    progress->SetRange(6);
    if (!connection.Open(parent, server))
        return false;
    progress->SetPosition(1);
    progress->SetText(Utf(online_text::kConnected));

    LoginOutcome outcome{LoginResult::Refused, {}};
    // The login's integrity exchange runs first; the greeting follows once it is done.
    connection.Status(Utf(online_text::kSyncing));
    bool talked = connection.Exchange([&](CClientSocket& socket) {
        outcome = LogIn(socket, id, GreetingNumber(), connection.Key(), [&](LoginStage stage) {
            progress->SetPosition(static_cast<int>(stage));
            switch (stage) {
            case LoginStage::Greeting:
                connection.Status(Utf(online_text::kSynced));
                progress->SetText(Utf(online_text::kSendingId));
                break;
            case LoginStage::Registering:
                progress->SetText(Utf(online_text::kNewAccount));
                break;
            case LoginStage::FetchingMail:
                progress->SetText(Utf(online_text::kReceivingMail));
                break;
            case LoginStage::LoggingIn:
                break;
            }
        });
    });
    if (!talked) {
        connection.Delete();
        return false;
    }
    progress->SetPosition(6);
    progress.reset();

    switch (outcome.result) {
    case LoginResult::LoggedIn:
    case LoginResult::Resumed:
        WritePassword(id.password);
        WriteRealName(id.realName);
        connection.SetState(ConnectionState::LoggedIn);
        if (outcome.result == LoginResult::Resumed) {
            // The one message of the login with a caption of its own.
            QMessageBox box(QMessageBox::Information, Utf(online_text::kStillConnectedCaption),
                            Utf(online_text::kStillConnected), QMessageBox::Ok, parent);
            box.exec();
        }
        return true;
    case LoginResult::WrongVersion: {
        // The update itself arrives with the patch download.
        ShowGameBox(
            parent, QMessageBox::Information,
            Utf(online_text::kWrongVersion).arg(RecordText(GreetingVersion()), RecordText(outcome.text)),
            QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    case LoginResult::WrongPassword:
    case LoginResult::WrongRealName:
        ShowGameBox(parent, QMessageBox::Information, RecordText(outcome.text));
        if (outcome.result == LoginResult::WrongPassword)
            WritePassword("");
        else
            WriteRealName("");
        // The login starts again and, the value now missing, asks for it in the wizard.
        if (connection.postCommand)
            connection.postCommand(cmd::kConnect);
        break;
    case LoginResult::Refused:
        ShowGameBox(parent, QMessageBox::Information, RecordText(outcome.text));
        break;
    }
    connection.Delete();
    return false;
}

} // namespace corvane
