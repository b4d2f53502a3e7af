// "Steuersatz für die Städte ändern": one new tax rate for several cities.
#include "tax_rate_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

std::optional<int> RunTaxRateDialog(QWidget* parent, int initialRate) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TaxRateDialog"));
    dialog.setWindowTitle(QStringLiteral("Steuersatz für die Städte ändern"));

    auto* prompt = new QLabel(QStringLiteral("Neuen Steuersatz eingeben"));
    prompt->setMinimumWidth(220);
    auto* rate = new QSpinBox;
    rate->setObjectName(QStringLiteral("rate"));
    rate->setRange(0, 100);
    // An out-of-range start shows the nearest end; for example, 150 shows 100 and -5 shows 0.
    rate->setValue(std::clamp(initialRate, 0, 100));
    // Without arrows, the rate can only be typed.
    rate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    rate->setAlignment(Qt::AlignRight);
    rate->setFixedWidth(56);
    prompt->setBuddy(rate);

    auto* field = new QHBoxLayout;
    field->addWidget(prompt);
    field->addStretch(1);
    field->addWidget(rate);
    field->addWidget(new QLabel(QStringLiteral("%")));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // Only OK leads to Accepted; Abbrechen, Escape or closing the window make the function return
    // nothing.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* root = new QVBoxLayout(&dialog);
    root->addLayout(field);
    root->addSpacing(6);
    root->addWidget(buttons);
    root->setContentsMargins(16, 14, 16, 12);
    // Fixes the dialog at its layout's size, so it cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Focus and a full selection mean the first digit typed replaces the starting rate.
    rate->setFocus();
    rate->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The spin box only ever holds 0 to 100; a half-typed value is completed as the box leaves it.
    rate->interpretText();
    return rate->value();
}

} // namespace corvane
