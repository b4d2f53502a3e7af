// The start dialog over "Intro.pic": connect, play locally, or go on.
#include "start_dialog.h"

#include "new_game_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// No title bar: the picture is the whole window, the three ways on from here lie across its foot.
class StartDialog : public QDialog {
public:
    explicit StartDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("startDialog"));
        setFixedSize(DialogUnitSize(*this, 320, 200));
        auto* picture = new PictureFrame(this);
        picture->SetImage(OptionalDialogPicture("Intro.pic")); // without it the buttons still lead on
        picture->setGeometry(rect());

        AddButton(QStringLiteral("Mit &Internet verbinden"), "internet", kStartInternet);
        auto* local = AddButton(QStringLiteral("&Lokales Spiel starten"), "local", kStartLocal);
        AddButton(QStringLiteral("&Fortfahren"), "continue", kStartContinue);
        local->setDefault(true);
        local->setFocus();

        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addStretch(1);
        for (QPushButton* b : buttons_)
            row->addWidget(b);
        row->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 14);
        layout->addStretch(1);
        layout->addLayout(row);
    }

    // Escape goes on, as "&Fortfahren" does.
    void reject() override { done(kStartContinue); }

private:
    QPushButton* AddButton(const QString& text, const char* name, int result) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(DialogUnitSize(*this, 80, 0).width());
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons_.push_back(b);
        return b;
    }

    std::vector<QPushButton*> buttons_;
};

} // namespace

int RunStartDialog(QWidget* parent) {
    StartDialog dialog(parent);
    return dialog.exec();
}

} // namespace corvane
