// The game's own commands in a child frame: the end of a turn with the hand-over between the players
// at one computer, the mail fetch, the income preview, taxes, farms, finding a city, peace and mail. The map
// view's commands and steps go on to the rules behind it.
#pragma once

#include "command_ids.h"
#include "view_actions.h"

#include "dialogs/dialog_support.h"
#include "game/formats/hotseat_files.h"
#include "game/play/hotseat_reports.h"
#include "game/play/local_turn.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace corvane {

class CChildFrame;
class RulesActions;

class GameCommands final : public QObject, public ViewActions {
    Q_OBJECT
public:
    GameCommands(CChildFrame& child, RulesActions& rules, HotSeatReportPort& hotSeat);

    bool Enabled(int command) const override;
    bool Checked(int command) const override;
    bool Command(int command) override;
    bool StepSelected(int x, int y) override;
    bool ActAt(int x, int y) override;
    bool StartGotoFromClick() override;

    // A saved game of several players at one computer was opened: the player whose turn it is takes
    // the computer as at a hand-over, and sees his map only after he confirmed. A game stored before
    // its first turn starts it.
    void ResumeSavedTurn();
    // What the last end of turn did (tests and the playthrough read it).
    const std::optional<TurnOutcome>& LastOutcome() const { return lastOutcome_; }
    // The in-game mail fetch of the current player: his war report, then his mail. False when there was
    // nothing to show.
    bool FetchMail();
    // The window of an own city or base the map view asked for.
    void OpenObject(std::uint16_t id);
    // The user port saw the hand-over message confirmed: the new player's view shows.
    void HandOverConfirmed();
    // Whether the curtain of a hand-over is down (between the end of a turn and the confirmation).
    bool HandingOver() const { return handingOver_; }
    // The map of an online game was first shown: its turn starts.
    void MapShown();

signals:
    void StatusText(const QString& text);
    // A window of a command closed: the commands it held back are offered again.
    void CommandsFree();

private:
    bool HasPlayer() const;
    bool HotSeat() const;
    DialogEnv Env() const;
    void SetBusy(bool busy);
    // False when the player, reminded of units that could still move, keeps his turn.
    bool MayEndTurnWithMovesLeft();
    void EndTurn();
    // Online: the turn start of a game just read, or the end of the turn with "NEXTTURN".
    void EndOnlineTurn();
    void StartOnlineTurn();
    void ToggleCapitulation();
    // "Spiel Details" of the open game, without the join button.
    void ShowOnlineDetails();
    // After the turn routine: the player's map, the city report, the status line.
    void ShowTurnOutcome(const TurnOutcome& outcome);
    std::uint32_t ComputerSeed() const;
    void ShowComputerAtWork(int player, bool done);
    void RevealCurrentPlayer();
    void RememberView(int player);
    void PlaceView(int player);
    void RefreshWindows();
    void ComposeMail();
    void ChangeAllTaxes();
    // The local player's city at the cursor, else at the selected unit's cell; null when there is none.
    City* OwnCityHere() const;
    bool BuyFarmHere();

    CChildFrame& child_;
    RulesActions& rules_;
    HotSeatReportPort& hotSeat_;
    std::map<int, std::pair<int, int>> cursors_; // each player's map cell, so nobody sees another's
    std::optional<TurnOutcome> lastOutcome_;
    bool busy_ = false;
    bool handingOver_ = false;
};

} // namespace corvane
