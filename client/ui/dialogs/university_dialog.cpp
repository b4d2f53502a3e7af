// "Universität kaufen": which field the new university works on. The buttons close the dialog with
// 100 (army), 101 (navy) or 102 (air force); the air force only once its research can go on.
#include "university_dialog.h"

#include "game/model/string_table.h"
#include "game/rules/city_rules.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// The results for the three field buttons are 100, 101 and 102. They sit above QDialog's Rejected
// (0) and Accepted (1), so a cancel can never be taken for a field.
constexpr int kArmyResult = 100;

// With autoDefault off, a focused field button does not become the button that Enter presses.
QPushButton* FieldButton(const QString& text, const char* objectName) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

// The next air type the player would research must not exceed the air category's limit. In the
// test, with the last air unit 38 and the next type 39, this is false.
bool AirResearchPossible(const CCorvane95Doc& doc, int player) {
    return NextResearchType(doc.players[static_cast<std::size_t>(player)], Category::Air) <=
           CategoryLimit(doc, Category::Air);
}

int RunUniversityDialog(DialogEnv& env) {
    QDialog dialog(env.parent);
    dialog.setObjectName(QStringLiteral("UniversityDialog"));
    dialog.setWindowTitle(QStringLiteral("Universität kaufen"));

    auto* picture = new PictureFrame;
    picture->setObjectName(QStringLiteral("picture"));
    picture->ShowAtOwnSize(OptionalDialogPicture("University.pic"));

    auto* question = new QLabel(QStringLiteral("Auf welchem Gebiet sollen wir arbeiten?"));
    question->setFont(HeadingFont());
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);

    auto* army = FieldButton(QStringLiteral("&Heer"), "army");
    auto* navy = FieldButton(QStringLiteral("&Marine"), "navy");
    auto* air = FieldButton(QStringLiteral("&Luftwaffe"), "air");
    auto* cancel = FieldButton(QStringLiteral("&Abbrechen"), "cancel");
    QObject::connect(army, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kArmyResult); });
    QObject::connect(navy, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kArmyResult + 1); });
    // On refusal the button shows the message and returns without done(), so the dialog stays open
    // for another choice.
    QObject::connect(air, &QPushButton::clicked, &dialog, [&dialog, &env] {
        // Checked at click time against the current document and the context's player, not when
        // the dialog was built.
        if (!AirResearchPossible(env.Doc(), env.ctx.Player())) {
            ShowInfo(&dialog, str::kNeedBaseTechnology);
            return;
        }
        dialog.done(kArmyResult + 2);
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {army, navy, air})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(question);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(right, 1);
    auto* root = new QVBoxLayout(&dialog);
    root->addLayout(top);
    root->addSpacing(8);
    root->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    const int result = dialog.exec();
    // Maps 100..102 to 0..2. Cancel, Escape or closing the window gives Rejected (0), which lies
    // outside that range and yields -1. Example: navy 101 → 1.
    return result >= kArmyResult && result <= kArmyResult + 2 ? result - kArmyResult : -1;
}

} // namespace corvane
