// The rules' messages, questions and status texts as the client shows them.
#include "qt_user_port.h"

#include "corvane95_view.h"
#include "ui_strings.h"

#include <QMessageBox>

namespace corvane {
namespace {

QString Title() {
    return QString::fromStdString(UiText(ui::kWindowTitle));
}

} // namespace

QtUserPort::QtUserPort(QWidget& owner, CCorvane95View& view) : owner_(owner), view_(view) {}

void QtUserPort::ShowMessage(int stringId, const std::vector<std::string>& args) {
    ShowText(UiFormat(stringId, args));
}

void QtUserPort::ShowText(const std::string& text) {
    QMessageBox box(QMessageBox::Information, Title(), QString::fromStdString(text), QMessageBox::Ok,
                    &owner_);
    box.raise();
    box.activateWindow();
    box.exec();
}

bool QtUserPort::Ask(int stringId, const std::vector<std::string>& args) {
    QMessageBox box(QMessageBox::Question, Title(), QString::fromStdString(UiFormat(stringId, args)),
                    QMessageBox::Yes | QMessageBox::No, &owner_);
    box.raise();
    box.activateWindow();
    return box.exec() == QMessageBox::Yes;
}

void QtUserPort::ShowStatus(int stringId, const std::vector<std::string>& args) {
    emit Status(QString::fromStdString(UiFormat(stringId, args)));
}

void QtUserPort::ShowStatusText(const std::string& text) {
    emit Status(QString::fromStdString(text));
}

void QtUserPort::MoneyChanged() {
    emit Money();
}

void QtUserPort::CentreOn(int x, int y) {
    view_.CentreOn(x, y);
}

} // namespace corvane
