#include "login_flow.h"
#include "../ui_strings.h"
#include "account_windows.h"
#include "identity_settings.h"
#include "online_connection.h"
#include "online_texts.h"
#include "progress_window.h"

#include "base/text_encoding.h"
#include "game/model/string_table.h"
#include "protocol/scrambling.h"

#include "../command_ids.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>
#include <random>

namespace corvane {
namespace {

QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

QString FromWire(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

void Tell(QWidget* parent, const QString& text, const QString& caption = {}) {
    QMessageBox box(QMessageBox::Information,
                    caption.isEmpty() ? QString::fromStdString(UiText(ui::kWindowTitle)) : caption, text,
                    QMessageBox::Ok, parent);
    box.exec();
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
    bool talked = connection.Exchange([&](CClientSocket& socket) {
        outcome = LogIn(socket, id, GreetingNumber(), connection.Key(), [&](LoginStage stage) {
            progress->SetPosition(static_cast<int>(stage));
            switch (stage) {
            case LoginStage::Greeting:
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
        if (outcome.result == LoginResult::Resumed)
            Tell(parent, Utf(online_text::kStillConnected), Utf(online_text::kStillConnectedCaption));
        return true;
    case LoginResult::WrongVersion: {
        QMessageBox box(
            QMessageBox::Information, QString::fromStdString(UiText(ui::kWindowTitle)),
            Utf(online_text::kWrongVersion).arg(FromWire(GreetingVersion()), FromWire(outcome.text)),
            QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.exec(); // the update itself arrives with the patch download
        break;
    }
    case LoginResult::WrongPassword:
    case LoginResult::WrongRealName:
        Tell(parent, FromWire(outcome.text));
        if (outcome.result == LoginResult::WrongPassword)
            WritePassword("");
        else
            WriteRealName("");
        // The login starts again and, the value now missing, asks for it in the wizard.
        if (connection.postCommand)
            connection.postCommand(cmd::kConnect);
        break;
    case LoginResult::Refused:
        Tell(parent, FromWire(outcome.text));
        break;
    }
    connection.Delete();
    return false;
}

} // namespace corvane
