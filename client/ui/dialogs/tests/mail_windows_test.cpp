// The mail reader and composer: what the reader shows and offers, how it ends, and what the composer
// hands back.
#include "dialog_test_env.h"

#include "ui/dialogs/mail_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane::test {
namespace {

// Sender and body hold Windows-1252 bytes (ä, ü, ß) that the reader must show decoded. The first
// body line is split into two literals because "\xDF" directly followed by "e" would be read as
// one longer hex escape.
MailMessage Letter() {
    MailMessage m;
    m.sender = "From: B\xE4r";
    m.date = "Date: Dec 13 2026 03:00:00";
    m.subject = "Subject: Frieden?";
    m.body = {"Gr\xFC\xDF"
              "e,",
              "wie w\xE4re es mit Frieden?"};
    return m;
}

// Saves a grab only when CORVANE_SHOTS is set; the name is given without its extension, which is
// added here.
void Shot(QWidget* w, const char* name) {
    if (qEnvironmentVariableIsSet("CORVANE_SHOTS"))
        w->grab().save(qEnvironmentVariable("CORVANE_SHOTS") + "/" + name + ".png");
}

// One run with more messages to follow and one without: the closing button must read "Next" or
// "OK", and RunMailReader must return the matching ReaderEnd.
TEST(MailReader, ShowsTheMessageAndEndsWithNextOrOk) {
    DialogGame g;
    struct {
        bool moreFollow;
        const char* button;
        ReaderEnd end;
    } const cases[] = {{true, "Next", ReaderEnd::Next}, {false, "OK", ReaderEnd::Done}};
    for (const auto& c : cases) {
        QString from, date, subject, text, button;
        bool hasBox = true, replyEnabled = true;
        // The step is armed again on each pass because it fires only for the next modal window; it
        // captures this pass's locals by reference.
        WhenModalOpens([&](QWidget* w) {
            from = w->findChild<QLineEdit*>(QStringLiteral("from"))->text();
            date = w->findChild<QLineEdit*>(QStringLiteral("date"))->text();
            subject = w->findChild<QLineEdit*>(QStringLiteral("subject"))->text();
            text = w->findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText();
            hasBox = w->findChild<QCheckBox*>(QStringLiteral("read")) != nullptr;
            replyEnabled = w->findChild<QPushButton*>(QStringLiteral("reply"))->isEnabled();
            auto* close = w->findChild<QPushButton*>(QStringLiteral("close"));
            button = close->text();
            Shot(w, "mail_reader");
            close->click();
        });
        // No flag pointer is passed here, which is why the read box must be absent; the last
        // argument is the user whose log records the sounds played.
        EXPECT_EQ(RunMailReader(nullptr, Letter(), c.moreFollow, nullptr, g.doc.unitNames, &g.user), c.end);
        EXPECT_EQ(button, QString::fromLatin1(c.button));
        EXPECT_EQ(from, QStringLiteral("From: Bär"));
        EXPECT_EQ(date, QStringLiteral("Date: Dec 13 2026 03:00:00"));
        EXPECT_EQ(subject, QStringLiteral("Subject: Frieden?"));
        EXPECT_EQ(text, QStringLiteral("Grüße,\nwie wäre es mit Frieden?"));
        EXPECT_FALSE(hasBox); // no place to keep the tick: no box
        EXPECT_FALSE(replyEnabled);
    }
    // Each of the two runs plays the new-mail sound exactly once.
    EXPECT_EQ(g.user.log, (std::vector<std::string>{"sound NewMail.Wav", "sound NewMail.Wav"}));
}

// With a flag pointer the box appears unticked and its tick is written back to the flag. A body
// ending in "!HideDelete" drops both the box and that line, and the flag keeps the true value left
// by the first run.
TEST(MailReader, TheReadBoxCarriesItsTickUnlessTheMessageHidesIt) {
    DialogGame g;
    bool ticked = false;
    WhenModalOpens([](QWidget* w) {
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("read"));
        // ASSERT_NE inside the lambda returns only from the lambda, not from the test.
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    RunMailReader(nullptr, Letter(), true, &ticked, g.doc.unitNames);
    EXPECT_TRUE(ticked);

    MailMessage hidden = Letter();
    hidden.body.push_back("!HideDelete");
    bool hasBox = true;
    QString text;
    WhenModalOpens([&](QWidget* w) {
        hasBox = w->findChild<QCheckBox*>(QStringLiteral("read")) != nullptr;
        text = w->findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText();
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    RunMailReader(nullptr, hidden, false, &ticked, g.doc.unitNames);
    EXPECT_FALSE(hasBox);
    EXPECT_FALSE(text.contains(QStringLiteral("HideDelete")));
    EXPECT_TRUE(ticked);
}

TEST(MailReader, WarReportLinesAreTranslated) {
    DialogGame g;
    MailMessage report;
    report.warReport = true;
    report.sender = "War Report!";
    // A war-report line of the form "IDS_name,argument" is shown as a German sentence with the
    // argument inserted.
    report.body = {"               WAR REPORT!", "IDS_CITYNUKED,Mardorf"};
    QString text, date;
    WhenModalOpens([&](QWidget* w) {
        text = w->findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText();
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("date"));
        // The date field may carry "(Datum)" either as its text or only as a placeholder; both are
        // accepted.
        date = field->text().isEmpty() ? field->placeholderText() : field->text();
        Shot(w, "mail_warreport");
        w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    RunMailReader(nullptr, report, false, nullptr, g.doc.unitNames);
    EXPECT_TRUE(text.contains(QStringLiteral("Die Stadt Mardorf wurde ATOMISIERT!"))) << text.toStdString();
    EXPECT_EQ(date, QStringLiteral("(Datum)"));
}

// The recipient list is shown decoded, the subject starts as "Inter Player Mail", and the chosen
// recipient and the lines come back as Windows-1252 bytes. The text's trailing newline adds no
// empty last line.
TEST(MailComposer, HandsBackRecipientSubjectAndLinesAsWindows1252) {
    DialogGame g;
    QString subject;
    QStringList offered;
    WhenModalOpens([&](QWidget* w) {
        auto* to = w->findChild<QComboBox*>(QStringLiteral("to"));
        for (int i = 0; i < to->count(); ++i)
            offered << to->itemText(i);
        subject = w->findChild<QLineEdit*>(QStringLiteral("subject"))->text();
        // Index 1 is "Bär", the second offered name.
        to->setCurrentIndex(1);
        w->findChild<QPlainTextEdit*>(QStringLiteral("text"))
            ->setPlainText(QStringLiteral("Grüße!\nBis morgen\n"));
        Shot(w, "mail_composer");
        w->findChild<QPushButton*>(QStringLiteral("send"))->click();
    });
    const auto mail = RunMailComposer(nullptr, {"*ALL*", "B\xE4r", "Chen"});
    ASSERT_TRUE(mail);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("*ALL*"), QStringLiteral("Bär"), QStringLiteral("Chen")}));
    EXPECT_EQ(subject, QStringLiteral("Inter Player Mail"));
    EXPECT_EQ(mail->recipient, "B\xE4r");
    EXPECT_EQ(mail->subject, "Inter Player Mail");
    EXPECT_EQ(mail->body, (std::vector<std::string>{"Gr\xFC\xDF"
                                                    "e!",
                                                    "Bis morgen"}));

    // Cancelling hands back an empty result.
    WhenModalOpens([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
    EXPECT_FALSE(RunMailComposer(nullptr, {"*ALL*"}));
}

} // namespace
} // namespace corvane::test
