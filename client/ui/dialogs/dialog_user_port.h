// While a game dialog is open, the rules' questions and messages appear over the dialog: purchase
// questions as Yes/No boxes in front of it, too little money as the dialog's own money message.
#pragma once

#include "dialog_support.h"

#include "game/play/user_port.h"

#include <set>

namespace corvane {

// Puts itself in as the game's port when made and the previous port back when destroyed. Everything
// but questions and messages (sounds, status texts, dialogs) goes on to the previous port.
class DialogUserPort final : public UserPort {
public:
    DialogUserPort(PlaySession& session, QWidget* dialog);
    ~DialogUserPort() override;
    DialogUserPort(const DialogUserPort&) = delete;
    DialogUserPort& operator=(const DialogUserPort&) = delete;

    // Whether a message of this id was shown since the port was made (a window may react to a refusal).
    bool Shown(int stringId) const { return shown_.contains(stringId); }

    void ShowMessage(int stringId, const std::vector<std::string>& args = {}) override;
    void ShowText(const std::string& text) override;
    bool Ask(int stringId, const std::vector<std::string>& args = {}) override;
    void ProgressBegin(int stringId, int total) override;
    void ProgressAdvance(int steps) override;
    void ProgressEnd() override;
    void ShowStatus(int stringId, const std::vector<std::string>& args = {}) override;
    void ShowStatusText(const std::string& text) override;
    void PlaySound(const std::string& file) override;
    void OpenDialog(const DialogRequest& request) override;
    void ShowCombat(const CombatReport& combat) override;
    void GameChanged(const GameChange& change) override;
    void CentreOn(int x, int y) override;

private:
    PlaySession& session_;
    UserPort& previous_;
    QWidget* dialog_;
    std::set<int> shown_;
};

} // namespace corvane
