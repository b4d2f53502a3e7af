// The setup dialog: target directory with free and needed space, the companion choice, status line and
// progress bar, and the "Installieren" button that runs the installation.
#pragma once

#include "install_flow.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace corvane::setup {

class SetupDialog : public QDialog, private SetupUser {
    Q_OBJECT
public:
    explicit SetupDialog(Installer& installer, QWidget* parent = nullptr);

    // The dialog's initialisation: closes running programs, takes the directory, opens the archive.
    // Throws SetupExit when the archive cannot be used (its message has been shown).
    void Initialise();

    // Replaceable for tests: the folder browser, the message boxes, the disk prompt, and how the
    // installer ends the process at once.
    std::function<std::optional<QString>(const QString& title)> browseFolder;
    std::function<void(const QString& text, SetupUser::Icon icon)> showMessage;
    std::function<bool(const QString& text)> askNextDisk;
    std::function<void(int code)> exitNow;

    QString Directory() const;
    void SetDirectory(const QString& directory);
    bool CompanionChosen() const;

public slots:
    void UpdateFreeSpace();
    void Browse();
    void InstallClicked();

private:
    void ShowMessage(const std::string& text, Icon icon) override;
    bool AskNextDisk(const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetProgress(std::uint32_t kilobytes) override;

    Installer& installer_;
    QLineEdit* directoryEdit_;
    QLabel* freeSpace_;
    QLabel* neededSpace_;
    QLabel* status_;
    QProgressBar* progress_;
    QRadioButton* noCompanion_;
    QRadioButton* companion_;
    QPushButton* installButton_;
    QPushButton* cancelButton_;
};

// The installer's icon, drawn: a blue tile with a white "C".
QIcon SetupIcon();

} // namespace corvane::setup
