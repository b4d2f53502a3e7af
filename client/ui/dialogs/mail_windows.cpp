// The mail reader "Neue Nachrichten" and the composer "Nachricht senden".
#include "mail_windows.h"

#include "base/text_encoding.h"
#include "game/play/user_port.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// The shown field keeps its own caption while the message leaves it empty (a war report has no date).
QLineEdit* HeaderField(const char* name, const QString& caption, const std::string& value, QWidget* parent) {
    // The field is read-only, with the cursor set to 0 so that a long value shows its start. The
    // caption appears only while the value is empty.
    auto* field = new QLineEdit(RecordText(value), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(caption);
    field->setReadOnly(true);
    field->setCursorPosition(0);
    return field;
}

} // namespace

// The result is Next only when moreFollow is true and the close button is pressed. Escape or
// closing the window rejects the dialog and gives Done even when more messages follow. With a null
// readTicked, or a message that HidesReadBox, there is no check box and *readTicked is left
// untouched.
ReaderEnd RunMailReader(QWidget* parent, const MailMessage& message, bool moreFollow, bool* readTicked,
                        const std::vector<std::string>& unitNames, UserPort* sounds) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("MailReader"));
    dialog.setWindowTitle(QStringLiteral("Neue Nachrichten"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* head = new QHBoxLayout;
    auto* picture = new PictureFrame(&dialog);
    picture->setObjectName(QStringLiteral("picture"));
    // A picture that cannot be read gives a null image, and the frame then hides.
    picture->ShowAtOwnSize(OptionalDialogPicture(message.warReport ? "WarReport.pic" : "NewMail.pic"));
    head->addWidget(picture, 0, Qt::AlignTop);
    auto* fields = new QVBoxLayout;
    fields->addWidget(HeaderField("from", QStringLiteral("(von)"), message.sender, &dialog));
    fields->addWidget(HeaderField("date", QStringLiteral("(Datum)"), message.date, &dialog));
    fields->addWidget(HeaderField("subject", QStringLiteral("(Betreff)"), message.subject, &dialog));
    fields->addStretch();
    head->addLayout(fields, 1);
    layout->addLayout(head);

    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // lines wrap
    text->setMinimumSize(480, 200);
    // Each CRLF of the text becomes a single line break before display.
    text->setPlainText(QString::fromStdString(ReaderText(message, unitNames))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    layout->addWidget(text, 1);

    QCheckBox* read = nullptr;
    if (readTicked && !HidesReadBox(message)) {
        read =
            new QCheckBox(QStringLiteral("&Okay, Ich habe das gelesen, nicht nochmal anzeigen..."), &dialog);
        read->setObjectName(QStringLiteral("read"));
        read->setChecked(*readTicked);
        layout->addWidget(read);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Replies go through the server; a game at one computer has none to send them.
    auto* reply = new QPushButton(QStringLiteral("&Antworten"), &dialog);
    reply->setObjectName(QStringLiteral("reply"));
    reply->setEnabled(false);
    auto* close = new QPushButton(moreFollow ? QStringLiteral("Next") : QStringLiteral("OK"), &dialog);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    buttons->addWidget(reply);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The button accepts only while more messages follow, so Next and OK are told apart by exec's
    // result.
    QObject::connect(close, &QPushButton::clicked, &dialog, [&] {
        if (moreFollow)
            dialog.accept();
        else
            dialog.reject();
    });

    // The sound starts before exec, as the window opens. Without a port, no sound plays.
    if (sounds)
        sounds->PlaySound("NewMail.Wav");
    const int result = dialog.exec();
    // The tick is written back however the dialog was closed.
    if (read)
        *readTicked = read->isChecked();
    return result == QDialog::Accepted ? ReaderEnd::Next : ReaderEnd::Done;
}

// CRLF pairs are replaced before lone CRs, because the other order would turn each CRLF into two
// breaks. Example: "a\r\nb\r\rc\n\n" becomes the lines a, b, "", c once the trailing empty lines
// are dropped. Each line is converted to Windows-1252, and an empty text gives an empty vector.
std::vector<std::string> MailBodyLines(const QString& text) {
    std::vector<std::string> lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : normalised.split(QLatin1Char('\n')))
        lines.push_back(Utf8ToCp1252(line.toStdString()));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Gives nullopt on Abbrechen, on closing the window, or when no recipient is selected. With an
// empty recipient list, Senden stays disabled.
std::optional<ComposedMail> RunMailComposer(QWidget* parent, const std::vector<std::string>& recipients,
                                            const std::string& subject) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("MailComposer"));
    dialog.setWindowTitle(QStringLiteral("Nachricht senden"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* to = new QComboBox(&dialog);
    to->setObjectName(QStringLiteral("to"));
    for (const auto& r : recipients)
        to->addItem(RecordText(r), QByteArray::fromStdString(r));
    auto* about = new QLineEdit(RecordText(subject), &dialog);
    about->setObjectName(QStringLiteral("subject"));
    form->addRow(QStringLiteral("&An:"), to);
    form->addRow(QStringLiteral("&Betreff:"), about);
    layout->addLayout(form);
    auto* prompt = new QLabel(QStringLiteral("Hier Nachricht eingeben:"), &dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setMinimumSize(440, 200);
    prompt->setBuddy(text);
    layout->addWidget(prompt);
    layout->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* send = new QPushButton(QStringLiteral("&Senden"), &dialog);
    send->setObjectName(QStringLiteral("send"));
    send->setEnabled(to->count() > 0);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(send, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Typing starts in the message text rather than in the recipient box.
    text->setFocus();

    if (dialog.exec() != QDialog::Accepted || to->currentIndex() < 0)
        return std::nullopt;
    ComposedMail mail;
    mail.recipient = to->currentData().toByteArray().toStdString();
    // The subject is one line of the mail; a line break in it would end the header early.
    mail.subject = Utf8ToCp1252(about->text().simplified().toStdString());
    mail.body = MailBodyLines(text->toPlainText());
    return mail;
}

} // namespace corvane
