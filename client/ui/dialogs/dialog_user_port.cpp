// The rules' questions and messages over an open game dialog.
#include "dialog_user_port.h"

#include "game/model/string_table.h"

namespace corvane {

// ReplaceUser returns the port it replaced, which is kept as previous_. Because the destructor
// puts that port back unconditionally, ports made for nested dialogs must be destroyed in the
// reverse order of their making.
DialogUserPort::DialogUserPort(PlaySession& session, QWidget* dialog)
    : session_(session), previous_(*session.ReplaceUser(this)), dialog_(dialog) {}

DialogUserPort::~DialogUserPort() {
    session_.ReplaceUser(&previous_);
}

// The id is recorded before the box shows. kNotEnoughMoney always gets the money message, and its
// args are ignored.
void DialogUserPort::ShowMessage(int stringId, const std::vector<std::string>& args) {
    shown_.insert(stringId);
    if (stringId == str::kNotEnoughMoney)
        ShowNoMoney(dialog_);
    else
        ShowInfo(dialog_, stringId, args);
}

// Plain texts, progress, status, sounds, dialogs, combat, game changes and centring all go to the
// previous port unchanged.
void DialogUserPort::ShowText(const std::string& text) {
    previous_.ShowText(text);
}

// Every question becomes a Yes/No box over the dialog. None goes on to the previous port.
bool DialogUserPort::Ask(int stringId, const std::vector<std::string>& args) {
    return AskPurchase(dialog_, stringId, args);
}

void DialogUserPort::ProgressBegin(int stringId, int total) {
    previous_.ProgressBegin(stringId, total);
}

void DialogUserPort::ProgressAdvance(int steps) {
    previous_.ProgressAdvance(steps);
}

void DialogUserPort::ProgressEnd() {
    previous_.ProgressEnd();
}

void DialogUserPort::ShowStatus(int stringId, const std::vector<std::string>& args) {
    previous_.ShowStatus(stringId, args);
}

void DialogUserPort::ShowStatusText(const std::string& text) {
    previous_.ShowStatusText(text);
}

void DialogUserPort::PlaySound(const std::string& file) {
    previous_.PlaySound(file);
}

void DialogUserPort::OpenDialog(const DialogRequest& request) {
    previous_.OpenDialog(request);
}

void DialogUserPort::ShowCombat(const CombatReport& combat) {
    previous_.ShowCombat(combat);
}

void DialogUserPort::GameChanged(const GameChange& change) {
    previous_.GameChanged(change);
}

void DialogUserPort::CentreOn(int x, int y) {
    previous_.CentreOn(x, y);
}

} // namespace corvane
