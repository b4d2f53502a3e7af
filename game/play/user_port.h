// How the rules reach the player: questions, messages by string id, status texts, sounds, dialogs,
// progress. client/ui implements this; tests and cvtool use scripted fakes. An automated player never
// reaches it.
#pragma once

#include "base/load_listener.h"
#include "game/model/game_change.h"
#include "game/play/rule_dialogs.h"

#include <string>
#include <vector>

namespace corvane {

class UserPort : public LoadListener, public GameChangeListener {
public:
    // A message box with the text of a string-table entry; args fill its %s / %d / %1 places in order.
    virtual void ShowMessage(int stringId, const std::vector<std::string>& args = {}) = 0;
    // ShowText and the progress window come from LoadListener.

    // A Yes/No question with a question icon; only Yes (true) lets the action go on. A port that cannot
    // ask says No, so nothing is bought or declared behind the player's back.
    virtual bool Ask(int /*stringId*/, const std::vector<std::string>& /*args*/ = {}) { return false; }
    // A short text in the main frame's status bar.
    virtual void ShowStatus(int /*stringId*/, const std::vector<std::string>& /*args*/ = {}) {}
    virtual void ShowStatusText(const std::string& /*text*/) {}
    // A wave file by its stored name; the player decides whether sound is on.
    virtual void PlaySound(const std::string& /*file*/) {}
    virtual void OpenDialog(const DialogRequest& /*request*/) {}
    // The attack dialog: the computed fight, shown before the result is applied.
    virtual void ShowCombat(const CombatReport& /*combat*/) {}
    // What the game changed, so the person's windows follow it at once. Every change reaches the port,
    // an automated player's too: the windows show the game, whoever moves in it.
    void GameChanged(const GameChange& /*change*/) override {}
    // The map view centres on a cell (base, next unit).
    virtual void CentreOn(int /*x*/, int /*y*/) {}
};

// Swallows everything: for batch tools and for loading without a window.
class SilentUserPort final : public UserPort {
public:
    void ShowMessage(int, const std::vector<std::string>&) override {}
    void ShowText(const std::string&) override {}
};

} // namespace corvane
