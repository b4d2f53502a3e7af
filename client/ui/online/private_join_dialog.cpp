// The private game's password dialog.
#include "private_join_dialog.h"

#include "../dialogs/dialog_support.h"

#include "base/text_encoding.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

// Builds the password dialog; every widget has an object name so it can be found by that name.
PrivateJoinDialog::PrivateJoinDialog(const std::string& name, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrivateJoin"));
    setWindowTitle(QStringLiteral("Bei privatem Spiel mitmachen"));
    // The listed name is shown read-only and converted from Windows-1252 for display.
    auto* game = new QLineEdit(RecordText(name), this);
    game->setObjectName(QStringLiteral("game"));
    game->setReadOnly(true);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Spiel:"), game);
    form->addRow(QStringLiteral("Passwort:"), password_);

    auto* ok = NamedButton(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    auto* cancel = NamedButton(QStringLiteral("Abbrechen"), "cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the password field, so the player can type at once and Enter triggers the
    // default OK button.
    password_->setFocus();
}

std::string PrivateJoinDialog::Password() const {
    // The typed text is converted to Windows-1252 before the caller gets it.
    return Utf8ToCp1252(password_->text().toStdString());
}

std::optional<std::string> AskGamePassword(QWidget* parent, const std::string& name) {
    PrivateJoinDialog dialog(name, parent);
    // Cancelling or closing the dialog returns no value, which keeps it apart from an empty
    // password that was confirmed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}

} // namespace corvane
