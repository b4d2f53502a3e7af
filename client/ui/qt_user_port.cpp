// The rules' messages, questions, status texts, dialogs and fights as the client shows them.
#include "qt_user_port.h"

#include "corvane95_view.h"
#include "ui_strings.h"

#include "dialogs/announcement_dialogs.h"
#include "dialogs/attack_dialog.h"
#include "dialogs/game_dialogs.h"
#include "game/model/string_table.h"
#include "sound/sound_system.h"

#include <algorithm>

#include <QMessageBox>
#include <QProgressDialog>

namespace corvane {

QtUserPort::QtUserPort(QWidget& owner, CCorvane95View& view) : owner_(owner), view_(view) {}

void QtUserPort::SetDialogEnv(PlaySession* ctx, GameWindows* windows) {
    ctx_ = ctx;
    windows_ = windows;
}

void QtUserPort::ShowMessage(int stringId, const std::vector<std::string>& args) {
    const std::string text = UiFormat(stringId, args);
    // Conquests are announced with their pictures; every other message is a plain box.
    if (!ShowMessageAsAnnouncement(&owner_, stringId, QString::fromStdString(text)))
        ShowText(text);
    if (stringId == str::kYourTurn)
        emit HandOverConfirmed();
}

void QtUserPort::ShowText(const std::string& text) {
    ShowGameBox(&owner_, QMessageBox::Information, QString::fromStdString(text));
}

bool QtUserPort::Ask(int stringId, const std::vector<std::string>& args) {
    return ShowGameBox(&owner_, QMessageBox::Question, QString::fromStdString(UiFormat(stringId, args)),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUserPort::ShowStatus(int stringId, const std::vector<std::string>& args) {
    emit Status(QString::fromStdString(UiFormat(stringId, args)));
}

void QtUserPort::ShowStatusText(const std::string& text) {
    emit Status(QString::fromStdString(text));
}

void QtUserPort::PlaySound(const std::string& file) {
    PlayGameSound(file);
}

void QtUserPort::OpenDialog(const DialogRequest& request) {
    if (!ctx_)
        return;
    DialogEnv env{&owner_, *ctx_, windows_};
    const std::uint16_t chosen = OpenRuleDialog(env, request);
    if (chosen && ctx_->FindUnit(chosen)) {
        // A unit picked in the window: the rule that opened it hands the selection back to the view.
        ctx_->play.selected = chosen;
        view_.RedrawAll();
    }
}

void QtUserPort::ShowCombat(const CombatReport& combat) {
    if (!ctx_)
        return;
    DialogEnv env{&owner_, *ctx_, windows_};
    RunAttackDialog(env, combat, true);
}

// "Einheiten aktualisieren" over a long turn economy; a short one ends before the window would show.
void QtUserPort::ProgressBegin(int stringId, int total) {
    ProgressEnd();
    progress_ = new QProgressDialog(QString::fromStdString(UiText(stringId)), QString(), 0,
                                    std::max(1, total), &owner_);
    progress_->setWindowTitle(QString::fromStdString(UiText(ui::kWindowTitle)));
    progress_->setMinimumDuration(1000);
    progress_->setValue(0);
}

void QtUserPort::ProgressAdvance(int steps) {
    if (progress_)
        progress_->setValue(std::min(progress_->maximum(), progress_->value() + steps));
}

void QtUserPort::ProgressEnd() {
    delete progress_;
    progress_ = nullptr;
}

void QtUserPort::GameChanged(const GameChange& change) {
    emit Changed(change);
}

void QtUserPort::CentreOn(int x, int y) {
    view_.CentreOn(x, y);
}

} // namespace corvane
