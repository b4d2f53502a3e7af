// "Tip des Tages": one tip a time from "tips.txt", read on where the last start stopped.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane {

// The file's creation time as the C library's fixed 24-character time text ("Wed Jan  2 02:03:55 1980").
QString FileTimeText(const QDateTime& time);
// When "tips.txt" was made: its birth time where the file system keeps one, else its modification time
// (a replaced file has a new one either way).
QDateTime TipsFileTime(const QString& path);

// Built, it reads the first tip at once (the start-up moves the reading position even when the window
// stays hidden); released, it stores where it stopped in "Tip" / "FilePos". Controls by name: "tip",
// "showAtStartUp", "nextTip", "close".
class TipsDialog : public QDialog {
    Q_OBJECT
public:
    // `error` shows string 111 (a message box by default).
    explicit TipsDialog(QWidget* parent, std::function<void(const QString&)> error = {});
    ~TipsDialog() override;

    // "StartUp" was 0 when the dialog was built.
    bool ShowAtStartUp() const { return showAtStartUp_; }
    QString Tip() const;
    void NextTip();

    void done(int result) override;

private:
    // Reads the next line that is a tip, going round to the start at the end; false when the file
    // holds none or cannot be read.
    bool ReadTip();
    void Fail();

    std::function<void(const QString&)> error_;
    QFile file_;
    bool showAtStartUp_ = true;
    QLabel* tip_;
    QCheckBox* startUp_;
    QPushButton* next_;
};

// Command 32825: the dialog, modal.
void RunTipsDialog(QWidget* parent);
// At every start: the dialog is built and released, and shown in between (by `show`, modal by default)
// only when "StartUp" is 0.
void TipsAtStartUp(QWidget* parent, const std::function<void(QDialog&)>& show = {});

} // namespace corvane
