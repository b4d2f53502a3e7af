// An online game's turn: the turn start once the game read from the server is on screen, the end of the
// turn with "NEXTTURN" and the question whether to leave, and the capitulation switch.
#include "game_commands.h"
#include "ui_strings.h"

#include "child_frame.h"
#include "corvane95_view.h"
#include "main_frame.h"
#include "management_window.h"
#include "rules_actions.h"

#include "base/text_encoding.h"
#include "dialogs/dialog_support.h"
#include "game/model/string_table.h"
#include "online/game_details_dialog.h"
#include "online/online_connection.h"
#include "online/online_texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace corvane {

void GameCommands::MapShown() {
    if (child_.OnlineFlag() == 1 && OnlineConnection::Instance().State() > ConnectionState::Connected)
        EndOnlineTurn();
}

void GameCommands::EndOnlineTurn() {
    OnlineConnection& connection = OnlineConnection::Instance();
    if (!connection.Exists()) {
        // The connection is gone: the turn routine of a game at this computer says so and closes it.
        EndTurn();
        return;
    }
    if (connection.State() < ConnectionState::LoggedIn) {
        rules_.Context().User().ShowText(online_text::kConnectionError1);
        return;
    }
    if (connection.State() == ConnectionState::LoggedIn) {
        // The game has just been read: its turn starts.
        connection.SetState(ConnectionState::InGame);
        child_.SetOnlineFlag(2);
        StartOnlineTurn();
        return;
    }
    std::string next;
    SetBusy(true);
    const QPointer<QObject> alive(this);
    const bool answered = connection.Exchange([&](CClientSocket& socket) {
        socket.SendLine("NEXTTURN");
        next = socket.ReadLine();
    });
    if (!alive)
        return;
    SetBusy(false);
    if (!answered)
        return;
    if (ShowGameBox(child_.window(), QMessageBox::Question,
                    QString::fromUtf8(online_text::kNextTurnIn).arg(RecordText(next)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return; // the turn is ended on the server all the same; the map stays
    rules_.Context().Sound("FINTOUR.WAV");
    if (connection.turnEnded)
        connection.turnEnded();
    CMainFrame* frame = qobject_cast<CMainFrame*>(child_.window());
    child_.CloseWithoutAsking(); // hands the game back with "SAVEGAME"
    if (frame)
        frame->PostCommand(cmd::kGames);
}

void GameCommands::StartOnlineTurn() {
    PlaySession& ctx = rules_.Context();
    CCorvane95Doc& doc = child_.Document();
    if (!ctx.endOfGameCheck)
        ctx.endOfGameCheck = [&ctx] { EndOfGameCheck(ctx); };
    SetBusy(true);
    child_.Management().TurnStarting();
    TurnOutcome outcome;
    outcome.previousPlayer = doc.localPlayer;
    const QPointer<QObject> alive(this);
    RunTurnStart(ctx, outcome);
    if (!alive)
        return;
    if (doc.localPlayer < kPlayerSlots)
        PlaceView(doc.localPlayer);
    RefreshWindows();
    SetBusy(false);
    ShowTurnOutcome(outcome);
}

void GameCommands::ShowOnlineDetails() {
    SetBusy(true);
    const QPointer<QObject> alive(this);
    ShowGameDetails(child_.window(), OnlineConnection::Instance(), Utf8ToCp1252(child_.Path().toStdString()));
    if (alive)
        SetBusy(false);
}

void GameCommands::ToggleCapitulation() {
    PlaySession& ctx = rules_.Context();
    PlayerRecord& me = ctx.Me();
    const bool capitulate =
        ShowGameBox(child_.window(), QMessageBox::Question, QString::fromUtf8(online_text::kAskCapitulate),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    const bool was = (me.Status() & kStatusCapitulated) != 0;
    if (capitulate)
        me.SetStatus(static_cast<std::uint16_t>(me.Status() | kStatusCapitulated));
    else if (was)
        me.SetStatus(static_cast<std::uint16_t>(me.Status() & ~kStatusCapitulated));
    else
        return;
    ctx.SendStatus();
}

} // namespace corvane
