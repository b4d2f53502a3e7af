// "Tip des Tages": the reading rules of "tips.txt" and the window around them.
#include "tips_dialog.h"

#include "dialog_support.h"
#include "new_game_dialog.h"

#include "ui/app_settings.h"
#include "ui/ui_strings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Settings section that holds the three values this dialog keeps: "StartUp", "FilePos" and
// "TimeStamp".
constexpr const char* kTip = "Tip";
// A relative name, so the file is looked up in the process's current directory at the moment the
// dialog is built.
constexpr const char* kTipsFile = "tips.txt";
// A line is read as the C library's line reader reads it into a buffer of 1000: at most 999 characters.
constexpr qint64 kLineBuffer = 1000;

QString Text(int id) {
    return QString::fromStdString(UiText(id));
}

// Decides which lines ReadTip skips. A line starting with a blank, tab, semicolon or line end is
// not a tip: "; Kommentar\r\n", " eingerückt\r\n" and "\r\n" are passed over, while "Erster
// Tip\r\n" is shown.
bool IsTipLine(const QByteArray& line) {
    if (line.isEmpty())
        return false;
    // A CR counts as the line end it is part of: an empty CR LF line is an empty line.
    const char first = line.front();
    return first != ' ' && first != '\t' && first != '\n' && first != '\r' && first != ';';
}

} // namespace

// Built by hand instead of through the locale, so the stamp is the same on every system. dayOfWeek
// runs from 1 (Monday) to 7, hence the -1 index. %2d pads the day with a blank, so 7 March 1998
// 09:05:03 gives "Sat Mar  7 09:05:03 1998", which is 24 characters for a four-digit year.
QString FileTimeText(const QDateTime& time) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return QString::asprintf("%s %s %2d %02d:%02d:%02d %d", kDays[d.dayOfWeek() - 1], kMonths[d.month() - 1],
                             d.day(), t.hour(), t.minute(), t.second(), d.year());
}

QDateTime TipsFileTime(const QString& path) {
    const QFileInfo info(path);
    // birthTime is invalid where the platform or file system records no creation time, and then
    // the modification time is used.
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

// The widgets are built before the settings and the file are read, because ReadTip writes into
// tip_ and the missing-file path disables next_.
TipsDialog::TipsDialog(QWidget* parent, std::function<void(const QString&)> error)
    : QDialog(parent), error_(std::move(error)), file_(QString::fromLatin1(kTipsFile)) {
    setObjectName(QStringLiteral("tipsDialog"));
    setWindowTitle(QStringLiteral("Tip des Tages"));
    if (!error_)
        error_ = [this](const QString& text) { ShowGameBox(this, QMessageBox::Warning, text); };

    // The white frame: the bulb, the heading and the tip.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("tipFrame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(white);
    auto* bulb = new QLabel(frame);
    bulb->setObjectName(QStringLiteral("bulb"));
    bulb->setPixmap(QPixmap::fromImage(OptionalDialogPicture("Bulb.pic")));
    bulb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* heading = new QLabel(Text(ui::kTipsHeading), frame);
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    heading->setFont(headingFont);
    auto* rule = new QFrame(frame);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    tip_ = new QLabel(frame);
    tip_->setObjectName(QStringLiteral("tip"));
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip_->setTextFormat(Qt::PlainText);
    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(rule);
    text->addWidget(tip_, 1);
    auto* inside = new QHBoxLayout(frame);
    inside->setContentsMargins(10, 12, 14, 12);
    inside->setSpacing(14);
    inside->addWidget(bulb);
    inside->addLayout(text, 1);

    startUp_ = new QCheckBox(QStringLiteral("&Tips beim Start zeigen"), this);
    startUp_->setObjectName(QStringLiteral("showAtStartUp"));
    next_ = NamedButton(QStringLiteral("&Nächster Tip"), "nextTip", this);
    auto* close = NamedButton(QStringLiteral("&Schließen"), "close", this);
    close->setDefault(true);
    connect(next_, &QPushButton::clicked, this, &TipsDialog::NextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startUp_);
    buttons->addStretch(1);
    buttons->addWidget(next_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setMinimumSize(DialogUnitSize(*this, 231, 164));

    // 0, the default, means "show at start-up"; done() stores 0 while the box is ticked and 1 once
    // it is cleared.
    showAtStartUp_ = ReadSettingInt(kTip, "StartUp", 0) == 0;
    startUp_->setChecked(showAtStartUp_);
    qint64 position = ReadSettingInt(kTip, "FilePos", 0);
    // A missing file leaves file_ closed, so the destructor stores no position and NextTip reads
    // nothing.
    if (!file_.open(QIODevice::ReadOnly)) {
        tip_->setText(Text(ui::kTipsFileMissing));
        next_->setEnabled(false);
        return;
    }
    // The file's time text is compared with the stored one. Any difference, including no stored
    // stamp at all, restarts reading at offset 0 and records the new stamp.
    const std::string stamp = FileTimeText(TipsFileTime(file_.fileName())).toStdString();
    if (stamp != ReadSetting(kTip, "TimeStamp", "")) {
        // A new file: its first tip, whatever was read of the old one.
        WriteSetting(kTip, "TimeStamp", stamp);
        position = 0;
    }
    if (position < 0 || !file_.seek(position)) {
        Fail();
        return;
    }
    // Reading here, rather than when the window is shown, is what moves the position on at every
    // start, even when TipsAtStartUp never shows the window.
    ReadTip();
}

// file_.pos() is just past the last line read. In the test, after "Erster Tip\r\n" it is that
// line's offset + 12, so the next start reads the following tip.
TipsDialog::~TipsDialog() {
    if (file_.isOpen())
        WriteSettingInt(kTip, "FilePos", static_cast<int>(file_.pos()));
}

void TipsDialog::Fail() {
    error_(Text(ui::kTipsFileUnreadable));
}

bool TipsDialog::ReadTip() {
    // Allows a single rewind, so a file with no tip line ends after two passes instead of looping
    // forever.
    bool wrapped = false;
    for (;;) {
        char buffer[kLineBuffer];
        // readLine stops at a newline or after 999 bytes. A line of 1200 'x' therefore shows 999
        // of them, and the rest of that line is what the next read returns.
        const qint64 n = file_.readLine(buffer, kLineBuffer);
        // A result of 0 (end of file) or -1 (read error) falls through to the rewind below.
        if (n > 0) {
            const QByteArray line(buffer, static_cast<qsizetype>(n));
            if (!IsTipLine(line))
                continue;
            // trimmed() removes the CR LF and any trailing blanks before the bytes are turned into
            // label text.
            tip_->setText(RecordText(line.trimmed().toStdString()));
            return true;
        }
        // At the end: round to the first tip, once; a file without a single tip stops here.
        if (wrapped || !file_.seek(0)) {
            // Only a failed rewind is reported. A file that simply holds no tip returns false
            // silently and leaves the label as it was.
            if (!wrapped)
                Fail();
            return false;
        }
        wrapped = true;
    }
}

QString TipsDialog::Tip() const {
    return tip_->text();
}

void TipsDialog::NextTip() {
    if (file_.isOpen())
        ReadTip();
}

// Every way of closing passes through done(), whether close, Escape or the title bar, so the box's
// state is stored each time.
void TipsDialog::done(int result) {
    WriteSettingInt(kTip, "StartUp", startUp_->isChecked() ? 0 : 1);
    QDialog::done(result);
}

// Ignores "StartUp", so the menu command shows the dialog whatever the box says.
void RunTipsDialog(QWidget* parent) {
    TipsDialog dialog(parent);
    dialog.exec();
}

// The dialog is always built and destroyed, so a tip is read and the position saved even when
// nothing is shown.
void TipsAtStartUp(QWidget* parent, const std::function<void(QDialog&)>& show) {
    TipsDialog dialog(parent);
    if (!dialog.ShowAtStartUp())
        return;
    if (show)
        show(dialog);
    else
        dialog.exec();
}

} // namespace corvane
