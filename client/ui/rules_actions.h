// The map view's commands through the rules library. The view acts on the session's play state (cursor,
// selection, modes) itself; after each rule it is told to show the outcome.
#pragma once

#include "view_actions.h"

#include "game/play/play_session.h"
#include "game/play/war_report.h"

namespace corvane {

class CCorvane95View;

class RulesActions final : public ViewActions {
public:
    // local: where report lines and mail go without a server (the hot-seat files), or null.
    // server: the connection of an online game (null: a game at this computer) and its replies.
    RulesActions(CCorvane95Doc& doc, CCorvane95View& view, UserPort& user, std::uint32_t seed,
                 RuleOptions options, ReportPort* local = nullptr, ServerLink* server = nullptr,
                 ReplySource* replies = nullptr);

    bool Enabled(int command) const override;
    bool Checked(int command) const override;
    bool Command(int command) override;
    bool StepSelected(int x, int y) override;
    bool ActAt(int x, int y) override;
    bool StartGotoFromClick() override;

    PlaySession& Context() { return ctx_; }
    ReportPort& Reports() { return reports_; }

private:
    Unit* SelectedUnit() const;

    CCorvane95View& view_;
    // A game at this computer: no server, a fresh seed for every game opened or created.
    OfflineLink offline_;
    SeededRandom random_;
    SystemClock clock_;
    LinkReportPort reports_;
    PlaySession ctx_;
};

// Whether a unit type may be sent along a route ("Geh zu"): every type that moves at all.
bool TravelsByRoute(int type);

} // namespace corvane
