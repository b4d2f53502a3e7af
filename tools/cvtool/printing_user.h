// What cvtool's scripted games show the player: every message, question, sound and dialog as one line.
#pragma once

#include "game/play/user_port.h"

#include <ostream>
#include <string>

namespace cvtool {

// Line breaks inside a text stay on its one line.
std::string OneLine(const std::string& text);

// Prints to the given stream; questions take the scripted answer.
class PrintingUser final : public corvane::UserPort {
public:
    PrintingUser(std::ostream& out, bool answer) : out_(out), answer_(answer) {}
    void ShowMessage(int id, const std::vector<std::string>& args) override { Say("message", id, args); }
    void ShowText(const std::string& text) override;
    bool Ask(int id, const std::vector<std::string>& args) override;
    void ShowStatus(int id, const std::vector<std::string>& args) override { Say("status", id, args); }
    void ShowStatusText(const std::string& text) override;
    void PlaySound(const std::string& file) override;
    void OpenDialog(const corvane::DialogRequest& request) override;
    void ShowCombat(const corvane::CombatReport& c) override;
    void CentreOn(int x, int y) override;

private:
    void Say(const char* what, int id, const std::vector<std::string>& args);
    std::ostream& out_;
    bool answer_;
};

} // namespace cvtool
